#pragma once
// The scene's sun: light travelling along its object's forward (+z). The
// first enabled one lights the scene; ambient light and fog live in
// RenderSettings.
#include "engine/core/Component.h"

#include "engine/core/Math.h"

namespace engine {

class DirectionalLight : public ComponentOf<DirectionalLight> {
public:
    Vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
