#pragma once
// What makes the player's car stand out from traffic, whatever model it is:
// it keeps the paint the garage shows, no traffic car wears a paint near
// that one, and a glowing ring on the road around it, with a soft light
// under the car, marks it by day and by night.
// The race's car templates drive both the player car and traffic, so the
// templates whose paint is near the player's are repainted for traffic once
// the player car has been made from its own: every colour near the player's
// paint that covers much of a traffic body (its paint, a stripe) changes.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class PlayerLook {
public:
    static inline const engine::Vec3 GLOW{0.55f, 0.9f, 1.0f};  // the light under the car
    static constexpr float GLOW_INTENSITY = 0.9f;
    static constexpr float GLOW_RANGE = 3.5f;
    static constexpr float GLOW_HEIGHT = 0.25f;
    static constexpr const char* MARKER = "PlayerMarker";
    static constexpr const char* RING = "PlayerRing";
    static inline const engine::Vec3 RING_COLOUR{0.35f, 0.85f, 1.0f};
    static constexpr float RING_HALF_WIDTH = 1.45f;   // metres across the car, to the ring's middle
    static constexpr float RING_HALF_LENGTH = 2.75f;  // along it
    static constexpr float RING_THICKNESS = 0.28f;    // of the glowing band
    static constexpr float RING_HEIGHT = 0.04f;       // over the road
    // Paints closer than this (linear RGB distance) read as the same at a glance.
    static constexpr float NEAR_PAINT = 0.3f;
    // A colour on this share of a body's vertices or more is part of its look, not a lamp.
    static constexpr float LOOK_SHARE = 0.05f;

    using Templates = std::vector<engine::Ref<engine::GameObject>>;

    // Gives `car` the marker light and ring; safe to call more than once.
    static void Apply(engine::GameObject& car);
    // The player car `car`, already made from templates[playerTemplate],
    // gets its marker; on every template, what wears a colour near the
    // player's paint is repainted with a traffic paint far from it. The
    // player's paint is its car row's (rows and templates match by index, as
    // the race scene loads them).
    static void Apply(engine::GameObject& car, const Templates& templates, std::size_t playerTemplate);
    // The body paint of the car row `index`; false when it has none.
    static bool RowPaint(std::size_t index, engine::Vec3& paint);
    // The first of the traffic paints far from `player`.
    static engine::Vec3 TrafficPaintFor(const engine::Vec3& player);

private:
    static void AddLight(engine::GameObject& car);
    static void AddRing(engine::GameObject& car);
};
