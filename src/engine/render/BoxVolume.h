#pragma once
// A box volume carried over from a content model ("Triggers/Front"): the
// physics or game code gives it a collider of this size, centred on the object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxVolume : public ComponentOf<BoxVolume> {
public:
    Vec3 size{1.0f};
};

}  // namespace engine
