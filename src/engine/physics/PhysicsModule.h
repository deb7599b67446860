#pragma once
// The physics of the running engine: one PhysicsWorld, the components that
// live in it, and the seam to the frame loop. Created on demand by the first
// physics component (Get()).
//
// Each fixed step (StepPhysics, after every component's OnPhysicsStep):
//   1. colliders and wheels added or moved between bodies since the last
//      step find their rigid body (the nearest one among their object and its
//      parents; none: a collider stands alone as static scenery)
//   2. transforms moved by game code carry their bodies along; kinematic
//      bodies follow their transforms
//   3. the world advances one step
//   4. dynamic bodies write their poses back to their transforms
//   5. OnContactBegin/OnContactEnd go to every component of both objects
//      (the object of the rigid body, or of a static collider), and
//      OnTriggerEnter to the trigger's object and to the object entering it.
// A contact's normal points from the other object towards the receiver (the
// way the receiver is pushed); its relative velocity is the other's velocity
// relative to the receiver's, at the first point, before the step.
//
// Bodies leave the world when their component is disabled or destroyed,
// which never happens inside a world step. A body removed while touching
// another ends that contact at once: the partner hears OnContactEnd then.
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/EngineModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class RigidBody;
class Collider;
class WheelCollider;

// What a world body stands for: handed to the world as the body's user data.
struct BodyOwner {
    GameObject* object = nullptr;
    RigidBody* body = nullptr;  // null for a static collider's own body
};

class PhysicsModule : public EngineModule {
public:
    // The running engine's physics, created and registered on first use.
    static PhysicsModule& Get();
    // The running engine's physics if it has been created, else null.
    static PhysicsModule* Find();

    PhysicsWorld& World() { return m_world; }

    // Whether objects on layers a and b collide (both ways); all pairs do by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return m_world.LayersCollide(a, b); }
    // The closest solid collider along the ray on a layer of `mask`.
    bool RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RayHit& hit);

    void StepPhysics(float fixedDeltaTime) override;
    void OnComponentDestroyed(Component& component) override;

    // Used by the physics components.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    // Attaches whatever is waiting for a body.
    void Flush();
    // Delivers events the world produced outside a step (bodies removed while touching).
    void DeliverPendingEvents();

private:
    void MarkChildrenPending(RigidBody& body);
    RigidBody* FindBodyFor(const Component& component) const;
    void FlushWith(std::vector<Collider*>& colliders, std::vector<WheelCollider*>& wheels);
    void AttachCollider(Collider& collider);
    void AttachWheel(WheelCollider& wheel);
    void SyncBeforeStep();
    void WriteBackAfterStep();
    void DeliverEvents();
    void DeliverContact(const ContactEvent& e, bool sideA);
    void DeliverTrigger(const TriggerEvent& e);
    void SendContact(GameObject& receiver, bool begin);
    void SendTrigger(GameObject& receiver, Collider& other);

    PhysicsWorld m_world;
    std::vector<RigidBody*> m_bodies;
    std::vector<Collider*> m_colliders;
    std::vector<WheelCollider*> m_wheels;
    std::vector<Collider*> m_pendingColliders;
    std::vector<WheelCollider*> m_pendingWheels;
    std::vector<Collider*> m_colliderScratch;  // Flush's working copies
    std::vector<WheelCollider*> m_wheelScratch;
    bool m_flushing = false;
    // Copies of the world's events, so that callbacks may change the world.
    std::vector<ContactEvent> m_contactEvents;
    std::vector<ContactPointData> m_contactPoints;
    std::vector<TriggerEvent> m_triggerEvents;
    Contact m_contact;  // reused for every delivery
    bool m_delivering = false;
};

}  // namespace engine
