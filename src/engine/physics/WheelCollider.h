#pragma once
// A wheel of the nearest rigid body on its object or a parent, mounted where
// its object sits in the body's frame (the top of the suspension). The
// model is explained in WheelModel.h. Inputs: motor torque, brake torque
// (never reverses the spin, however large) and steering angle in degrees (a
// rotation about the body's up: +10 turns towards the body's right, and
// angles 360 apart steer the same).
//
// A radius of 0 or less, or no rigid body to stand on, is reported with one
// error and the wheel stays inert.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/WheelSettings.h"

namespace engine {

class WheelCollider : public ComponentOf<WheelCollider> {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& other);

    float Radius() const { return m_settings.radius; }
    void SetRadius(float radius);
    float Mass() const { return m_settings.mass; }
    void SetMass(float mass);
    float SuspensionDistance() const { return m_settings.suspensionTravel; }
    void SetSuspensionDistance(float travel);
    float Spring() const { return m_settings.spring; }
    void SetSpring(float spring);
    float Damper() const { return m_settings.damper; }
    void SetDamper(float damper);
    // Read, change, write back: the curve is a value.
    FrictionCurve ForwardFriction() const { return m_settings.forwardFriction; }
    void SetForwardFriction(const FrictionCurve& curve);
    FrictionCurve SidewaysFriction() const { return m_settings.sidewaysFriction; }
    void SetSidewaysFriction(const FrictionCurve& curve);
    LayerMask GroundMask() const { return m_settings.groundMask; }
    void SetGroundMask(LayerMask mask);

    float MotorTorque() const { return m_motorTorque; }
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return m_brakeTorque; }
    void SetBrakeTorque(float torque);
    float SteerAngle() const { return m_steerAngle; }
    void SetSteerAngle(float degrees);

    // Spin in revolutions per minute.
    float Rpm() const;
    bool IsGrounded() const;
    // The contact of the last physics step; false when the wheel hangs free.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the visual wheel goes: its centre and its steered, spun rotation.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    RigidBody* AttachedRigidBody() const { return m_live.body; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsModule;

    void PushSettings();
    void PushInputs();
    PhysicsWorld* World() const { return m_live.module ? &m_live.module->World() : nullptr; }

    WheelSettings m_settings;
    float m_motorTorque = 0.0f;
    float m_brakeTorque = 0.0f;
    float m_steerAngle = 0.0f;

    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        PhysicsModule* module = nullptr;
        WheelId id;
        RigidBody* body = nullptr;
        bool reported = false;  // the missing body was reported
    } m_live;
};

}  // namespace engine
