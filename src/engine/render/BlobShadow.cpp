/*
 * Registers the blob with the render module while enabled and builds its drawing matrix.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 BlobShadow::WorldMatrix() const {
    // Halved, so a shape spanning -1 to 1 covers the footprint: 1.8 wide at scale 0.9.
    return glm::scale(GetTransform().LocalToWorldMatrix(), Vec3(size.x * 0.5f, 1.0f, size.y * 0.5f));
}

void BlobShadow::OnEnable() {
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void BlobShadow::OnDisable() {
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

}  // namespace engine
