/*
 * Registers the renderer while enabled, and clones its mesh for editing when the shared pointer's
 * use count shows that anyone else holds it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderModule.h"

namespace engine {

MeshData* MeshRenderer::MutableMesh() {
    if (!m_mesh) return nullptr;
    if (m_mesh.use_count() > 1) m_mesh = std::make_shared<MeshData>(*m_mesh);
    return m_mesh.get();
}

void MeshRenderer::OnEnable() {
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void MeshRenderer::OnDisable() {
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

}  // namespace engine
