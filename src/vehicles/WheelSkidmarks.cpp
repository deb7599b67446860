/*
 * Bind stores the wheel and the body and adds the sampler; each physics step then passes the
 * wheel's contact on to it. The step does nothing before Bind has run or while a reference is
 * empty.
 */
#include "vehicles/WheelSkidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void WheelSkidmarks::Bind(engine::WheelCollider* wheel, engine::RigidBody* body, engine::SkidMarks* marks) {
    m_wheel = wheel;
    m_body = body;
    auto* sampler = Object().AddComponent<engine::SkidMarkSampler>();
    sampler->marks = marks;
    m_sampler = sampler;
}

void WheelSkidmarks::OnPhysicsStep() {
    engine::SkidMarkSampler* sampler = m_sampler.Get();
    if (!sampler || !sampler->marks || !m_wheel || !m_body) return;
    engine::WheelHit hit;
    const bool grounded = m_wheel->GetGroundHit(hit);
    sampler->Record(grounded, hit.point, hit.normal, hit.sidewaysSlip, m_body->Velocity(), engine::Time::FixedDeltaTime());
}
