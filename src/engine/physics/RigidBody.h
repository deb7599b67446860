#pragma once
// A rigid body on a scene object: its colliders (on the object and on
// children without a rigid body of their own) make its shape, gravity and
// forces move it, and after each physics step its pose is written to the
// object's transform. Moving the transform from code moves the body at the
// next step (a teleport). Kinematic bodies follow their transforms and push
// dynamic bodies without being pushed.
//
// Settings may be changed at any time, before or after the body joins the
// world (it joins when the component is enabled on an active object). A
// dynamic body with a mass of 0 or less is refused with one error and stays
// out of the world, and so do its colliders and wheels.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class RigidBody : public ComponentOf<RigidBody> {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Linear drag: each step the velocity is divided by 1 + drag x dt.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    // Local to the object; by default the middle of the colliders.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    Vec3 WorldCenterOfMass() const;
    bool IsKinematic() const { return m_kinematic; }
    void SetKinematic(bool kinematic);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;  // rad/s, world frame
    void SetAngularVelocity(const Vec3& velocity);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    // Forces act over the next physics step.
    void AddForce(const Vec3& force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint);
    void AddTorque(const Vec3& torque);

    // The world body; null while out of the world.
    BodyId Handle() const { return m_live.id; }
    bool InWorld() const { return !m_live.id.IsNull(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsModule;

    void Join();
    void Leave();
    PhysicsWorld* World() const;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_kinematic = false;
    bool m_centerOfMassSet = false;
    Vec3 m_centerOfMass{0.0f};
    Vec3 m_velocity{0.0f};         // applied when the body joins the world
    Vec3 m_angularVelocity{0.0f};

    // Per instance, never copied with a template.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        PhysicsModule* module = nullptr;
        BodyId id;
        BodyOwner owner;
        Vec3 syncedPosition{0.0f};
        Quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        int layer = 0;
    } m_live;
};

}  // namespace engine
