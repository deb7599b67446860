#pragma once
// Repaints a car template: the body's paint (its most common strongly
// coloured vertex colour) becomes another colour, trim, glass and lights
// keep theirs. Cars of one shape can so wear the colours their car rows give.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class CarPaint {
public:
    // Repaints the "Body" part of `car`; false when it has no body mesh or no paint to change.
    static bool Apply(engine::GameObject& car, const engine::Vec3& paint);
    // Repaints what of the body wears `from` (as Apply left it) with `to`;
    // false when it has no body mesh or nothing wears `from`. Unlike Apply
    // it finds white, grey and black paints too.
    static bool Repaint(engine::GameObject& car, const engine::Vec3& from, const engine::Vec3& to);
    // Repaints with `to` every colour of the body closer than `distance` to
    // `near` that covers at least `minShare` of the body's vertices (a paint,
    // a stripe, not a lamp); how many colours it repainted.
    static int RepaintNear(engine::GameObject& car, const engine::Vec3& near, float distance, float minShare,
                           const engine::Vec3& to);
    // The share of the body's vertices whose colour is closer than `distance` to `near`.
    static float ShareNear(const engine::GameObject& car, const engine::Vec3& near, float distance);
};
