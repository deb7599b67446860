/*
 * Registers the light with the render module while it is enabled, and packs its settings with its
 * transform's position and forward direction into a LocalLight snapshot when asked.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

namespace engine {

LocalLight Light::Describe() const {
    LocalLight l;
    l.type = type;
    l.position = GetTransform().Position();
    l.direction = GetTransform().Forward();
    l.colour = colour;
    l.intensity = intensity;
    l.range = range;
    l.spotAngle = spotAngle;
    return l;
}

void Light::OnEnable() {
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void Light::OnDisable() {
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

}  // namespace engine
