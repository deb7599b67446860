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
    // The body's most common vertex colour, grey or not: what colour the car
    // reads as. False when it has no body mesh.
    static bool MainColour(const engine::GameObject& car, engine::Vec3& colour);
};
