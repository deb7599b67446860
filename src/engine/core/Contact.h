#pragma once
// What a contact callback receives. Filled by the physics module after each
// step; the first point and its normal are what game code reads.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RigidBody;
class Collider;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

struct Contact {
    GameObject* other = nullptr;       // the object touched
    RigidBody* otherBody = nullptr;    // its rigid body, if it has one
    Collider* otherCollider = nullptr;
    Vec3 relativeVelocity{0.0f};       // velocity of the other body relative to this one
    std::vector<ContactPoint> points;
};

}  // namespace engine
