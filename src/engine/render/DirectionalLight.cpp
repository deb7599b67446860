/*
 * Enters the light in the render module while it is enabled; without a module nothing is
 * registered.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderModule.h"

namespace engine {

void DirectionalLight::OnEnable() {
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void DirectionalLight::OnDisable() {
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

}  // namespace engine
