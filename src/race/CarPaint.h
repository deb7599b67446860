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
};
