#pragma once
// Handles and plain records shared by the physics world and its users.
//
// Bodies, colliders and wheels are addressed by small handles: a slot index
// and a generation. A handle of something destroyed (or never created, after
// bad input) is simply invalid: every call that takes it does nothing and
// reads as empty, so a stale handle can never reach a reused slot.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

template <class Tag>
struct PhysicsHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live slot

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using WheelId = PhysicsHandle<struct WheelTag>;

// Static: never moves by itself (ground, props). Kinematic: moved by its
// owner, pushes dynamic bodies, is never pushed. Dynamic: simulated.
enum class BodyType { Static, Kinematic, Dynamic };

constexpr int LAYER_COUNT = 32;
using LayerMask = std::uint32_t;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

struct RayHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    BodyId body;
    ColliderId collider;
};

struct ContactPointData {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // from b towards a: the way a is pushed
};

// A pair of bodies that started or stopped touching in the last step. Each
// pair is reported once from the side of `a`; the receiver of `b`'s side
// swaps the roles and negates the normals and the relative velocity.
struct ContactEvent {
    bool begin = true;
    BodyId a;
    BodyId b;
    ColliderId colliderA;  // the colliders of the first point
    ColliderId colliderB;
    void* userA = nullptr;  // the bodies' user data when the event was made
    void* userB = nullptr;
    void* colliderUserA = nullptr;
    void* colliderUserB = nullptr;
    Vec3 relativeVelocity{0.0f};  // of b relative to a at the first point, before the step
    std::uint32_t firstPoint = 0;  // range in PhysicsWorld::ContactPoints()
    std::uint32_t pointCount = 0;
};

// A solid collider that entered a trigger in the last step.
struct TriggerEvent {
    ColliderId trigger;
    ColliderId other;
    BodyId triggerBody;
    BodyId otherBody;
    void* triggerUser = nullptr;
    void* otherUser = nullptr;
};

}  // namespace engine
