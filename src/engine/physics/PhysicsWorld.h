#pragma once
// The physics world: rigid bodies with box and plane colliders, triggers,
// layers, ray casts and wheels, stepped at a fixed rate. Gravity is -9.81
// along y.
//
// A body's pose is the pose of its owner's origin; its centre of mass is a
// local offset from that origin (by default the volume centre of its solid
// colliders, or set explicitly). Colliders sit on a body at a local pose. On
// a static body each collider stands alone; on a kinematic or dynamic body
// the solid colliders make one compound shape, and triggers follow the body.
//
// Step(dt):
//   1. drag, then the wheels of every dynamic body (WheelModel.h)
//   2. one world step of dt
//   3. contacts: a pair of bodies begins touching when a point reaches
//      distance <= 0 and ends when no point is left; triggers report each
//      solid collider that enters them. Events are kept until the next Step.
// Nothing here may be called from inside a step (there is no callback into
// user code during one), so bodies are never removed mid-step.
//
// Bad input (a dynamic body of mass <= 0, a negative box size, a wheel with
// a radius <= 0 or on a missing body) writes one error to the log and yields
// a null handle; every call with a null or stale handle does nothing.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/WheelSettings.h"

namespace engine {

struct BodySettings {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;          // kg; dynamic bodies need > 0
    float linearDrag = 0.0f;    // per second: v *= 1 / (1 + drag dt) each step
    float angularDrag = 0.05f;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;              // 0..31
    void* user = nullptr;       // handed back in events
};

struct BoxSettings {
    Vec3 size{1.0f};            // full extents in the body's frame; negative is an error
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool trigger = false;
    int layer = -1;             // -1: the body's layer (solid colliders of a moving body always use it)
    void* user = nullptr;
};

struct PlaneSettings {
    Vec3 normal{0.0f, 1.0f, 0.0f};  // in the body's frame
    float offset = 0.0f;            // the plane passes through origin + normal x offset
    int layer = -1;
    void* user = nullptr;
};

class PhysicsWorld {
public:
    static constexpr float GRAVITY = -9.81f;
    static constexpr std::size_t MAX_EVENT_POINTS = 8;  // contact points a contact event carries at most

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies.
    BodyId CreateBody(const BodySettings& settings);
    // Also removes its colliders and wheels; pairs it was touching end at once
    // (their end events are appended to ContactEvents()).
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    BodyType Type(BodyId body) const;
    // Switches a dynamic body to kinematic and back.
    void SetKinematic(BodyId body, bool kinematic);
    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    void SetDrag(BodyId body, float linear, float angular);
    float LinearDrag(BodyId body) const;
    float AngularDrag(BodyId body) const;
    void SetCenterOfMass(BodyId body, const Vec3& local);
    Vec3 CenterOfMass(BodyId body) const;  // local
    Vec3 WorldCenterOfMass(BodyId body) const;
    void SetLayer(BodyId body, int layer);
    int Layer(BodyId body) const;
    void* BodyUser(BodyId body) const;
    void SetBodyUser(BodyId body, void* user);

    // Moves the body at once (no sweep, velocity kept).
    void SetPose(BodyId body, const Vec3& position, const Quat& rotation);
    // For kinematic bodies: where the next step carries the body, pushing what is in the way.
    void MoveKinematic(BodyId body, const Vec3& position, const Quat& rotation);
    Vec3 Position(BodyId body) const;
    Quat Rotation(BodyId body) const;
    // Both at once (a stale handle gives the origin and no rotation).
    void GetPose(BodyId body, Vec3& position, Quat& rotation) const;

    Vec3 Velocity(BodyId body) const;  // of the centre of mass
    void SetVelocity(BodyId body, const Vec3& velocity);
    Vec3 AngularVelocity(BodyId body) const;  // rad/s, world frame
    void SetAngularVelocity(BodyId body, const Vec3& velocity);
    Vec3 VelocityAt(BodyId body, const Vec3& worldPoint) const;
    // Forces act during the next step only.
    void AddForce(BodyId body, const Vec3& force);
    void AddForceAtPosition(BodyId body, const Vec3& force, const Vec3& worldPoint);
    void AddTorque(BodyId body, const Vec3& torque);

    // Colliders.
    ColliderId AddBox(BodyId body, const BoxSettings& settings);
    // Planes only go on static bodies.
    ColliderId AddPlane(BodyId body, const PlaneSettings& settings);
    void RemoveCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    void SetBoxSize(ColliderId collider, const Vec3& size);
    Vec3 BoxSize(ColliderId collider) const;
    void SetColliderPose(ColliderId collider, const Vec3& center, const Quat& rotation);
    Vec3 ColliderCenter(ColliderId collider) const;
    bool IsTrigger(ColliderId collider) const;
    BodyId ColliderBody(ColliderId collider) const;
    void* ColliderUser(ColliderId collider) const;

    // Wheels, on dynamic bodies.
    WheelId AddWheel(BodyId body, const WheelSettings& settings);
    void RemoveWheel(WheelId wheel);
    bool IsValid(WheelId wheel) const;
    // The settings in force (a default record for a stale handle).
    const WheelSettings& GetWheelSettings(WheelId wheel) const;
    // Replaces the settings; a radius <= 0 is refused with an error.
    void SetWheelSettings(WheelId wheel, const WheelSettings& settings);
    void SetMotorTorque(WheelId wheel, float torque);
    void SetBrakeTorque(WheelId wheel, float torque);
    void SetSteerAngle(WheelId wheel, float degrees);
    float MotorTorque(WheelId wheel) const;
    float BrakeTorque(WheelId wheel) const;
    float SteerAngle(WheelId wheel) const;
    float SpinRate(WheelId wheel) const;  // rad/s
    bool GetGroundHit(WheelId wheel, WheelHit& hit) const;
    void GetWheelPose(WheelId wheel, Vec3& position, Quat& rotation) const;

    // Layers: every pair collides until told otherwise.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // The closest solid collider on a layer of `mask` along the ray, triggers
    // and the `ignore` body excluded.
    bool RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RayHit& hit,
                 BodyId ignore = {}) const;

    void Step(float dt);
    // Events of the last step (and of removals since).
    const std::vector<ContactEvent>& ContactEvents() const;
    const std::vector<ContactPointData>& ContactPoints() const;
    const std::vector<TriggerEvent>& TriggerEvents() const;
    void ClearEvents();

    std::size_t BodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
