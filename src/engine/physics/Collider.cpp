/*
 * Registers a collider with the physics module while it is enabled, and removes and queues it
 * again when its trigger flag changes.
 */
#include "engine/physics/Collider.h"

namespace engine {

void Collider::OnEnable() {
    m_live.module = &PhysicsModule::Get();
    m_live.module->AddCollider(*this);
}

void Collider::OnDisable() {
    if (m_live.module) m_live.module->RemoveCollider(*this);
    m_live.module = nullptr;
}

void Collider::SetTrigger(bool trigger) {
    if (m_trigger == trigger) return;
    m_trigger = trigger;
    Rebuild();
}

RigidBody* Collider::AttachedRigidBody() const {
    // Attaching is deferred, so without this flush the answer could date from before a body was
    // added.
    if (m_live.module) m_live.module->Flush();
    return m_live.attached;
}

void Collider::Rebuild() {
    if (!m_live.module) return;
    PhysicsModule* module = m_live.module;
    module->RemoveCollider(*this);
    module->AddCollider(*this);
}

}  // namespace engine
