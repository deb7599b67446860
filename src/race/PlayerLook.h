#pragma once
// What makes the player's car stand out from traffic, whatever model it is:
// a paint no traffic row uses and a soft light under the car. The car rows'
// paints are for traffic (the same templates drive both), so the player car
// is repainted once it is made.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class PlayerLook {
public:
    static inline const engine::Vec3 PAINT{0.95f, 0.12f, 0.55f};     // magenta: no traffic paint is near it
    static inline const engine::Vec3 GLOW{0.55f, 0.9f, 1.0f};        // the light under the car
    static constexpr float GLOW_INTENSITY = 0.9f;
    static constexpr float GLOW_RANGE = 3.5f;
    static constexpr float GLOW_HEIGHT = 0.25f;
    static constexpr const char* MARKER = "PlayerMarker";

    // Repaints `car` and gives it the marker light; safe to call once per car.
    static void Apply(engine::GameObject& car);
};
