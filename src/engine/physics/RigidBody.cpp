/*
 * Keeps a body's settings in the component and mirrors them to a body in the physics world while
 * there is one. Setters store the value first and then pass it on if the body is in the world; the
 * getters for motion and centre of mass ask the world first and fall back on the stored value.
 * Enabling builds the world body from the stored values. Disabling reads the velocities back
 * before the body is destroyed, so a later enable carries on from them.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Copies the settings only. m_live is left at its defaults, so the copy has no module and no world
// body until it is enabled itself. The velocities copied are the stored ones, which Leave
// refreshes, not the current motion of a body in the world.
RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      m_mass(other.m_mass),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag),
      m_kinematic(other.m_kinematic),
      m_centerOfMassSet(other.m_centerOfMassSet),
      m_centerOfMass(other.m_centerOfMass),
      m_velocity(other.m_velocity),
      m_angularVelocity(other.m_angularVelocity) {}

// A non-null result also means that m_live.id is set, so callers pass the id on without a test of
// their own.
PhysicsWorld* RigidBody::World() const { return InWorld() ? &m_live.module->World() : nullptr; }

void RigidBody::OnEnable() { Join(); }
void RigidBody::OnDisable() { Leave(); }

void RigidBody::Join() {
    if (InWorld()) return;
    m_live.module = &PhysicsModule::Get();
    const Transform& t = GetTransform();
    // Written as a negation so that NaN is refused too, along with 0, negative and infinite
    // masses. The module pointer is set before this, so Leave still takes a refused body out of
    // the module.
    if (!m_kinematic && !(m_mass > 0.0f && std::isfinite(m_mass))) {
        Log::Error(Str("RigidBody on '", Object().Name(), "': a dynamic body needs a mass above 0 (got ", m_mass,
                       "); the body stays out of the world"));
        m_live.module->AddBody(*this);  // its colliders and wheels must know it is inert
        return;
    }
    // The settings carry a pointer to this member as user data, so it is filled first and has to
    // stay in place as long as the world body.
    m_live.owner = BodyOwner{&Object(), this};
    BodySettings s;
    s.type = m_kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    s.mass = m_kinematic ? std::max(m_mass, 0.0f) : m_mass;
    s.linearDrag = m_drag;
    s.angularDrag = m_angularDrag;
    s.position = t.Position();
    s.rotation = t.Rotation();
    s.layer = Object().Layer();
    s.user = &m_live.owner;
    PhysicsWorld& world = m_live.module->World();
    m_live.id = world.CreateBody(s);
    if (m_live.id.IsNull()) return;
    m_live.syncedPosition = s.position;
    m_live.syncedRotation = glm::normalize(s.rotation);
    m_live.layer = s.layer;
    // Sent only when it was set explicitly; otherwise the world's own default stands.
    if (m_centerOfMassSet) world.SetCenterOfMass(m_live.id, m_centerOfMass);
    world.SetVelocity(m_live.id, m_velocity);
    world.SetAngularVelocity(m_live.id, m_angularVelocity);
    m_live.module->AddBody(*this);
}

void RigidBody::Leave() {
    if (!m_live.module) return;
    // The getters read the world only while the id is set, so this must come before the removal. A
    // body disabled at 20 m/s rejoins at 20 m/s.
    if (InWorld()) {
        m_velocity = Velocity();
        m_angularVelocity = AngularVelocity();
    }
    PhysicsModule* module = m_live.module;
    module->RemoveBody(*this);  // destroys the world body; contacts end now
    m_live.id = BodyId{};
    m_live.module = nullptr;
}

void RigidBody::SetMass(float mass) {
    // A kinematic body skips the test and may hold any mass; Join raises a negative one to 0 when
    // it builds the body.
    if (!(mass > 0.0f && std::isfinite(mass)) && !m_kinematic) {
        Log::Error(Str("RigidBody on '", Object().Name(), "': mass must be above 0 (got ", mass, "); kept ", m_mass));
        return;
    }
    m_mass = mass;
    if (PhysicsWorld* w = World()) w->SetMass(m_live.id, mass);
}

void RigidBody::SetDrag(float drag) {
    m_drag = std::max(drag, 0.0f);
    // The world takes both drags in one call, so the unchanged one is sent along.
    if (PhysicsWorld* w = World()) w->SetDrag(m_live.id, m_drag, m_angularDrag);
}

void RigidBody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
    if (PhysicsWorld* w = World()) w->SetDrag(m_live.id, m_drag, m_angularDrag);
}

Vec3 RigidBody::CenterOfMass() const {
    if (const PhysicsWorld* w = World()) return w->CenterOfMass(m_live.id);
    return m_centerOfMass;
}

void RigidBody::SetCenterOfMass(const Vec3& local) {
    // The flag tells a centre set to the object's origin from one that was never set, since both
    // are stored as zero.
    m_centerOfMassSet = true;
    m_centerOfMass = local;
    if (PhysicsWorld* w = World()) w->SetCenterOfMass(m_live.id, local);
}

Vec3 RigidBody::WorldCenterOfMass() const {
    if (const PhysicsWorld* w = World()) return w->WorldCenterOfMass(m_live.id);
    return GetTransform().TransformPoint(m_centerOfMass);
}

void RigidBody::SetKinematic(bool kinematic) {
    m_kinematic = kinematic;
    if (PhysicsWorld* w = World()) w->SetKinematic(m_live.id, kinematic);
}

Vec3 RigidBody::Velocity() const {
    if (const PhysicsWorld* w = World()) return w->Velocity(m_live.id);
    return m_velocity;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    m_velocity = velocity;
    if (PhysicsWorld* w = World()) w->SetVelocity(m_live.id, velocity);
}

Vec3 RigidBody::AngularVelocity() const {
    if (const PhysicsWorld* w = World()) return w->AngularVelocity(m_live.id);
    return m_angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    m_angularVelocity = velocity;
    if (PhysicsWorld* w = World()) w->SetAngularVelocity(m_live.id, velocity);
}

Vec3 RigidBody::GetPointVelocity(const Vec3& worldPoint) const {
    if (const PhysicsWorld* w = World()) return w->VelocityAt(m_live.id, worldPoint);
    // Without a world body the spin's share is left out, and any point gets the stored linear
    // velocity.
    return m_velocity;
}

// Out of the world a force is dropped, not saved for the next join; the same goes for the other
// two force methods.
void RigidBody::AddForce(const Vec3& force) {
    if (PhysicsWorld* w = World()) w->AddForce(m_live.id, force);
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint) {
    if (PhysicsWorld* w = World()) w->AddForceAtPosition(m_live.id, force, worldPoint);
}

void RigidBody::AddTorque(const Vec3& torque) {
    if (PhysicsWorld* w = World()) w->AddTorque(m_live.id, torque);
}

}  // namespace engine
