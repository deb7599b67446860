/*
 * Holds a wheel's settings and driver inputs, and forwards them to the wheel in the physics world
 * once the module has given it one. Values set earlier are only stored; PushSettings and
 * PushInputs then send them as a whole. After that a changed setting resends all settings, while a
 * changed input sends just itself. Spin, ground contact and pose are read from the world, not kept
 * here.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Takes settings and inputs but nothing of m_live, so the copy has no world wheel and no body
// until it is enabled.
WheelCollider::WheelCollider(const WheelCollider& other)
    : ComponentOf<WheelCollider>(other),
      m_settings(other.m_settings),
      m_motorTorque(other.m_motorTorque),
      m_brakeTorque(other.m_brakeTorque),
      m_steerAngle(other.m_steerAngle) {}

void WheelCollider::OnEnable() {
    // Set before AddWheel because World() goes through this pointer, and the setters and push
    // methods reach the world by it.
    m_live.module = &PhysicsModule::Get();
    m_live.module->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    // The pointer is cleared only after the removal; a wheel that was never enabled has none and
    // skips it.
    if (m_live.module) m_live.module->RemoveWheel(*this);
    m_live.module = nullptr;
}

void WheelCollider::PushSettings() {
    PhysicsWorld* w = World();
    if (!w || m_live.id.IsNull()) return;
    WheelSettings s = m_settings;
    // The mount is taken back from the world's wheel because the call below replaces the whole
    // set. Without this, changing the spring would also move the wheel to the mount held in
    // m_settings.
    s.mount = w->GetWheelSettings(m_live.id).mount;
    w->SetWheelSettings(m_live.id, s);
}

void WheelCollider::PushInputs() {
    PhysicsWorld* w = World();
    if (!w || m_live.id.IsNull()) return;
    w->SetMotorTorque(m_live.id, m_motorTorque);
    w->SetBrakeTorque(m_live.id, m_brakeTorque);
    w->SetSteerAngle(m_live.id, m_steerAngle);
}

void WheelCollider::SetRadius(float radius) {
    // The negated test catches NaN as well as 0 and below. WheelModel divides torques and speeds
    // by the radius, so it must stay above 0.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Error(Str("WheelCollider on '", Object().Name(), "': radius must be above 0 (got ", radius, "); kept ",
                       m_settings.radius));
        return;
    }
    m_settings.radius = radius;
    PushSettings();
}

void WheelCollider::SetMass(float mass) {
    // A mass of 0 is allowed: WheelModel puts a floor under the spin inertia it derives from it.
    m_settings.mass = std::max(mass, 0.0f);
    PushSettings();
}

void WheelCollider::SetSuspensionDistance(float travel) {
    m_settings.suspensionTravel = std::max(travel, 0.0f);
    PushSettings();
}

void WheelCollider::SetSpring(float spring) {
    m_settings.spring = std::max(spring, 0.0f);
    PushSettings();
}

void WheelCollider::SetDamper(float damper) {
    m_settings.damper = std::max(damper, 0.0f);
    PushSettings();
}

void WheelCollider::SetForwardFriction(const FrictionCurve& curve) {
    m_settings.forwardFriction = curve;
    PushSettings();
}

void WheelCollider::SetSidewaysFriction(const FrictionCurve& curve) {
    m_settings.sidewaysFriction = curve;
    PushSettings();
}

void WheelCollider::SetGroundMask(LayerMask mask) {
    m_settings.groundMask = mask;
    PushSettings();
}

void WheelCollider::SetMotorTorque(float torque) {
    // A NaN or infinite torque is ignored without a message and the last good one stays in force.
    if (!std::isfinite(torque)) return;
    m_motorTorque = torque;
    // The other inputs are in the world already (PushInputs at attach).
    if (PhysicsWorld* w = World(); w && !m_live.id.IsNull()) w->SetMotorTorque(m_live.id, m_motorTorque);
}

void WheelCollider::SetBrakeTorque(float torque) {
    // Only NaN is refused. An infinite brake torque may pass, since WheelModel caps the brake at
    // the peak grip on the ground and stops the spin at zero in the air.
    if (std::isnan(torque)) return;
    m_brakeTorque = std::max(torque, 0.0f);
    // The other inputs are in the world already (PushInputs at attach).
    if (PhysicsWorld* w = World(); w && !m_live.id.IsNull()) w->SetBrakeTorque(m_live.id, m_brakeTorque);
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (!std::isfinite(degrees)) return;
    m_steerAngle = degrees;
    // The other inputs are in the world already (PushInputs at attach).
    if (PhysicsWorld* w = World(); w && !m_live.id.IsNull()) w->SetSteerAngle(m_live.id, m_steerAngle);
}

float WheelCollider::Rpm() const {
    const PhysicsWorld* w = World();
    // Radians per second to turns per minute: 10 rad/s gives 10 x 60 / 6.283, about 95.5.
    return w ? w->SpinRate(m_live.id) * 60.0f / (2.0f * math::PI) : 0.0f;
}

bool WheelCollider::IsGrounded() const {
    WheelHit hit;
    return GetGroundHit(hit);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    const PhysicsWorld* w = World();
    return w && w->GetGroundHit(m_live.id, hit);
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const PhysicsWorld* w = World();
    // Both outputs are written either way: without a valid world wheel they get the object's own
    // pose.
    if (w && w->IsValid(m_live.id)) {
        w->GetWheelPose(m_live.id, position, rotation);
        return;
    }
    position = GetTransform().Position();
    rotation = GetTransform().Rotation();
}

}  // namespace engine
