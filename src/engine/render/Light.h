#pragma once
// A point or spot light (head lights, street lamps, the police light bar).
// A spot shines along its object's forward (+z). How many lights shade a
// frame depends on the quality level; the strongest near the camera win.
// A mesh renderer on the same object glows only while the light is on: its
// emissive colour is scaled by the intensity (up to 1), so a flasher that
// switches the light also switches the lamp's glow.
#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Light : public ComponentOf<Light> {
public:
    LocalLightType type = LocalLightType::Point;
    Vec3 colour{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 50.0f;  // full cone, degrees

    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    LocalLight Describe() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
