/*
 * Keeps the registered bodies, colliders and wheels matched with a physics world. Registering a
 * collider or wheel only queues it; Flush attaches it to the nearest body up its parents, so
 * components may be enabled in any order. A step flushes, pushes transforms moved by code into the
 * world, steps it, writes the simulated poses back and then hands out events. The synced pose kept
 * with each body tells a move by code from one by the simulation. Contact events that removals
 * leave behind go out at once, or after the delivery already running.
 */
#include "engine/physics/PhysicsModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {

// Limits a flush in which attaching keeps queueing more colliders; what is left after eight rounds
// stays queued for the next flush.
constexpr int MAX_REMOVAL_ROUNDS = 8;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Keeps the lists free of duplicates, so one flush round does not attach the same item twice.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsUnder(const GameObject& object, const GameObject& root) { return &object == &root || object.IsChildOf(root); }

// Position and rotation of `t` in the frame of `frame` (scale left out).
void RelativePose(const Transform& frame, const Transform& t, Vec3& position, Quat& rotation) {
    // For a unit quaternion the conjugate is the inverse. With an unrotated frame at (10, 0, 0), a
    // transform at (12, 1, 0) comes out at (2, 1, 0).
    const Quat inv = glm::conjugate(frame.Rotation());
    position = inv * (t.Position() - frame.Position());
    rotation = glm::normalize(inv * t.Rotation());
}

bool Receives(const Component& c) { return c.IsActiveAndEnabled() && !c.IsDestroyed(); }

}  // namespace

PhysicsModule& PhysicsModule::Get() {
    Engine& engine = Engine::Current();
    if (PhysicsModule* m = engine.GetModule<PhysicsModule>()) return *m;
    return *engine.AddModule<PhysicsModule>();
}

PhysicsModule* PhysicsModule::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<PhysicsModule>() : nullptr;
}

void PhysicsModule::SetLayerCollision(int a, int b, bool collide) { m_world.SetLayerCollision(a, b, collide); }

bool PhysicsModule::RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                            RayHit& hit) {
    Flush();
    return m_world.RayCast(origin, direction, maxDistance, mask, hit);
}

// ---- registration --------------------------------------------------------------

void PhysicsModule::AddBody(RigidBody& body) {
    AddOnce(m_bodies, &body);
    MarkChildrenPending(body);
}

void PhysicsModule::RemoveBody(RigidBody& body) {
    // The body leaves the list first, so that FindBodyFor can no longer pick it when its parts are
    // attached again.
    std::erase(m_bodies, &body);
    // Parts of the removed body are queued again, since they may now belong to a body further up
    // or, for a collider, become static scenery. Their links are cut before the delivery at the
    // end, whose callbacks may ask for them.
    for (Collider* c : m_colliders) {
        if (c->m_live.attached != &body) continue;
        c->m_live.id = ColliderId{};  // the world drops it with the body
        c->m_live.attached = nullptr;
        AddOnce(m_pendingColliders, c);
    }
    for (WheelCollider* w : m_wheels) {
        if (w->m_live.body != &body) continue;
        w->m_live.id = WheelId{};
        w->m_live.body = nullptr;
        AddOnce(m_pendingWheels, w);
    }
    if (!body.m_live.id.IsNull()) m_world.DestroyBody(body.m_live.id);
    DeliverPendingEvents();
}

void PhysicsModule::AddCollider(Collider& collider) {
    AddOnce(m_colliders, &collider);
    AddOnce(m_pendingColliders, &collider);
}

void PhysicsModule::RemoveCollider(Collider& collider) {
    // Both lists are cleared of the collider before events go out: a callback that flushes would
    // otherwise attach it again.
    std::erase(m_colliders, &collider);
    std::erase(m_pendingColliders, &collider);
    Collider::Live& live = collider.m_live;
    if (!live.id.IsNull()) m_world.RemoveCollider(live.id);
    if (!live.ownBody.IsNull()) m_world.DestroyBody(live.ownBody);
    live.id = ColliderId{};
    live.ownBody = BodyId{};
    live.attached = nullptr;
    DeliverPendingEvents();
}

void PhysicsModule::AddWheel(WheelCollider& wheel) {
    AddOnce(m_wheels, &wheel);
    AddOnce(m_pendingWheels, &wheel);
}

void PhysicsModule::RemoveWheel(WheelCollider& wheel) {
    std::erase(m_wheels, &wheel);
    std::erase(m_pendingWheels, &wheel);
    if (!wheel.m_live.id.IsNull()) m_world.RemoveWheel(wheel.m_live.id);
    wheel.m_live.id = WheelId{};
    wheel.m_live.body = nullptr;
}

void PhysicsModule::OnComponentDestroyed(Component& component) {
    // Normally gone already (OnDisable); this keeps no pointer to freed memory.
    Component* c = &component;
    // Just addresses are compared, so a component of another kind matches nothing.
    std::erase_if(m_bodies, [c](RigidBody* b) { return b == c; });
    std::erase_if(m_colliders, [c](Collider* x) { return x == c; });
    std::erase_if(m_pendingColliders, [c](Collider* x) { return x == c; });
    std::erase_if(m_wheels, [c](WheelCollider* w) { return w == c; });
    std::erase_if(m_pendingWheels, [c](WheelCollider* w) { return w == c; });
}

// Parts that already have a body are queued as well, because the new one may be nearer to them
// than their present one.
void PhysicsModule::MarkChildrenPending(RigidBody& body) {
    for (Collider* c : m_colliders) {
        if (IsUnder(c->Object(), body.Object())) AddOnce(m_pendingColliders, c);
    }
    for (WheelCollider* w : m_wheels) {
        if (IsUnder(w->Object(), body.Object())) AddOnce(m_pendingWheels, w);
    }
}

// ---- attaching -----------------------------------------------------------------

RigidBody* PhysicsModule::FindBodyFor(const Component& component) const {
    // The outer loop climbs from the component's own object, so the nearest body wins. A body that
    // is not registered is passed over, and its parts go to the next one up.
    for (const GameObject* o = &component.Object(); o; o = o->Parent()) {
        for (RigidBody* b : m_bodies) {
            if (&b->Object() == o) return b;
        }
    }
    return nullptr;
}

void PhysicsModule::Flush() {
    if (m_pendingColliders.empty() && m_pendingWheels.empty()) return;
    // The outer call is still looping over the scratch lists, and clearing or swapping them here
    // would pull them away from under it.
    if (m_flushing) {  // an attach's callbacks asked again: work on lists of this call's own
        std::vector<Collider*> colliders;
        std::vector<WheelCollider*> wheels;
        FlushWith(colliders, wheels);
        return;
    }
    // The outer call's scratch lists keep their capacity, so that colliders
    // coming and going (detail levels) allocate nothing.
    m_flushing = true;
    FlushWith(m_colliderScratch, m_wheelScratch);
    m_flushing = false;
}

void PhysicsModule::FlushWith(std::vector<Collider*>& colliders, std::vector<WheelCollider*>& wheels) {
    // Attaching may remove bodies (and so queue more): work until settled.
    for (int round = 0; round < MAX_REMOVAL_ROUNDS && !m_pendingColliders.empty(); ++round) {
        colliders.clear();
        // The swap leaves the pending list empty, so items queued by callbacks wait for the next
        // round while this loop runs over a list that does not change.
        colliders.swap(m_pendingColliders);
        for (Collider* c : colliders) {
            // An earlier attach in this round may have removed the collider, and its pointer may
            // no longer be valid. The address is looked up before it is followed.
            if (Contains(m_colliders, c)) AttachCollider(*c);
        }
    }
    colliders.clear();
    wheels.clear();
    // Taken after the collider rounds, so wheels that lost their body during those are included.
    // Wheels queued from here on wait for the next flush.
    wheels.swap(m_pendingWheels);
    for (WheelCollider* w : wheels) {
        if (Contains(m_wheels, w)) AttachWheel(*w);
    }
    wheels.clear();
}

void PhysicsModule::AttachCollider(Collider& c) {
    Collider::Live& live = c.m_live;
    // Whatever an earlier attach made is taken out first, so a collider can be queued again in any
    // state without leaving a second shape behind.
    if (!live.id.IsNull()) m_world.RemoveCollider(live.id);
    if (!live.ownBody.IsNull()) m_world.DestroyBody(live.ownBody);
    live.id = ColliderId{};
    live.ownBody = BodyId{};
    live.scale = c.GetTransform().LossyScale();
    live.layer = c.Object().Layer();
    live.attached = FindBodyFor(c);
    if (live.attached) {
        if (!live.attached->InWorld()) return;  // an inert body: its colliders stay out too
        Vec3 position;
        Quat rotation;
        RelativePose(live.attached->GetTransform(), c.GetTransform(), position, rotation);
        live.id = c.CreateShape(m_world, live.attached->Handle(), position, rotation, live.scale);
    } else {
        // The world keeps a pointer to this owner, which lies inside the collider, so the body
        // must be destroyed before the collider is. The null body marks static scenery.
        live.owner = BodyOwner{&c.Object(), nullptr};
        BodySettings s;
        s.type = BodyType::Static;
        s.position = c.GetTransform().Position();
        s.rotation = c.GetTransform().Rotation();
        s.layer = live.layer;
        s.user = &live.owner;
        live.ownBody = m_world.CreateBody(s);
        live.syncedPosition = s.position;
        live.syncedRotation = s.rotation;
        // The body itself was placed at the collider's pose, so the shape sits at its origin
        // without rotation.
        live.id = c.CreateShape(m_world, live.ownBody, Vec3(0.0f), Quat(1, 0, 0, 0), live.scale);
        // The shape was refused, for example for a negative box size. An empty body is of no use,
        // and the null handle makes SyncBeforeStep pass over this collider.
        if (live.id.IsNull()) {
            m_world.DestroyBody(live.ownBody);
            live.ownBody = BodyId{};
        }
    }
    DeliverPendingEvents();
}

void PhysicsModule::AttachWheel(WheelCollider& w) {
    WheelCollider::Live& live = w.m_live;
    if (!live.id.IsNull()) m_world.RemoveWheel(live.id);
    live.id = WheelId{};
    live.body = FindBodyFor(w);
    if (!live.body) {
        // The flag stays set, so a wheel that is queued again and again logs this once.
        if (!live.reported) {
            Log::Error(Str("WheelCollider on '", w.Object().Name(),
                           "': no rigid body on it or its parents; the wheel stays inert"));
            live.reported = true;
        }
        return;
    }
    if (!live.body->InWorld()) return;
    Vec3 mount;
    Quat rotation;
    RelativePose(live.body->GetTransform(), w.GetTransform(), mount, rotation);
    // Works on a copy, so the mount found here does not change the component's own settings.
    WheelSettings s = w.m_settings;
    s.mount = mount;
    live.id = m_world.AddWheel(live.body->Handle(), s);
    w.PushInputs();
}

// ---- stepping ------------------------------------------------------------------

void PhysicsModule::StepPhysics(float fixedDeltaTime) {
    Flush();
    SyncBeforeStep();
    m_world.Step(fixedDeltaTime);
    // Poses are written before events go out, so callbacks read the transforms of this step.
    WriteBackAfterStep();
    DeliverEvents();
}

void PhysicsModule::SyncBeforeStep() {
    for (RigidBody* b : m_bodies) {
        if (!b->InWorld()) continue;
        RigidBody::Live& live = b->m_live;
        const Transform& t = b->GetTransform();
        const Vec3 p = t.Position();
        const Quat q = t.Rotation();
        if (b->Object().Layer() != live.layer) {
            live.layer = b->Object().Layer();
            m_world.SetLayer(live.id, live.layer);
        }
        // Exact comparison works because the synced values were read from this same transform; one
        // that nobody touched gives equal values again.
        if (p == live.syncedPosition && q == live.syncedRotation) continue;
        if (b->IsKinematic()) {
            m_world.MoveKinematic(live.id, p, q);
        } else {
            m_world.SetPose(live.id, p, q);  // moved by code: a teleport
        }
        live.syncedPosition = p;
        live.syncedRotation = q;
    }
    for (Collider* c : m_colliders) {
        Collider::Live& live = c->m_live;
        // The layer is handed over when the shape is made, so a change means a new shape. It is
        // queued and not attached here, because an attach can run callbacks that alter the list
        // being walked; the flush at the end makes it before the step.
        if (c->Object().Layer() != live.layer) {
            AddOnce(m_pendingColliders, c);
            continue;
        }
        // A collider on a rigid body has no body of its own to move: its shape was placed in that
        // body's frame.
        if (live.ownBody.IsNull()) continue;
        const Vec3 p = c->GetTransform().Position();
        const Quat q = c->GetTransform().Rotation();
        if (p == live.syncedPosition && q == live.syncedRotation) continue;
        m_world.SetPose(live.ownBody, p, q);
        live.syncedPosition = p;
        live.syncedRotation = q;
    }
    Flush();
}

void PhysicsModule::WriteBackAfterStep() {
    for (RigidBody* b : m_bodies) {
        // A kinematic body follows its transform, so there is nothing to write back.
        if (!b->InWorld() || b->IsKinematic()) continue;
        Transform& t = b->GetTransform();
        Vec3 position;
        Quat rotation;
        m_world.GetPose(b->m_live.id, position, rotation);
        t.SetPositionAndRotation(position, rotation);
        // Read back from the transform and not taken from the world: a parented object may return
        // a slightly rounded pose, which the next step would otherwise mistake for a move by code.
        b->m_live.syncedPosition = t.Position();
        b->m_live.syncedRotation = t.Rotation();
    }
}

// ---- events --------------------------------------------------------------------

void PhysicsModule::DeliverEvents() {
    // Callbacks may remove colliders and so change the world's event lists, hence the loops run
    // over copies. The copies are members to keep their capacity, and the delivering flag stops a
    // nested call from overwriting them.
    m_contactEvents.assign(m_world.ContactEvents().begin(), m_world.ContactEvents().end());
    m_contactPoints.assign(m_world.ContactPoints().begin(), m_world.ContactPoints().end());
    m_triggerEvents.assign(m_world.TriggerEvents().begin(), m_world.TriggerEvents().end());
    m_world.ClearEvents();
    m_delivering = true;
    for (const ContactEvent& e : m_contactEvents) {
        DeliverContact(e, true);
        DeliverContact(e, false);
    }
    for (const TriggerEvent& e : m_triggerEvents) DeliverTrigger(e);
    m_delivering = false;
    DeliverPendingEvents();
}

void PhysicsModule::DeliverPendingEvents() {
    if (m_delivering) return;  // the running delivery picks them up when done
    for (int round = 0; round < MAX_REMOVAL_ROUNDS && !m_world.ContactEvents().empty(); ++round) {
        DeliverEvents();
    }
}

void PhysicsModule::DeliverContact(const ContactEvent& e, bool sideA) {
    // These casts rely on each body being created with a BodyOwner as its user pointer, as
    // AttachCollider does for scenery.
    const auto* self = static_cast<const BodyOwner*>(sideA ? e.userA : e.userB);
    const auto* other = static_cast<const BodyOwner*>(sideA ? e.userB : e.userA);
    auto* selfCollider = static_cast<Collider*>(sideA ? e.colliderUserA : e.colliderUserB);
    auto* otherCollider = static_cast<Collider*>(sideA ? e.colliderUserB : e.colliderUserA);
    if (!self || !self->object || !other) return;
    // Normals and velocity are passed to side A as they are and turned round for side B: (0, 1, 0)
    // becomes (0, -1, 0).
    const float sign = sideA ? 1.0f : -1.0f;
    m_contact.other = other->object;
    m_contact.otherBody = other->body;
    m_contact.otherCollider = otherCollider;
    m_contact.relativeVelocity = e.relativeVelocity * sign;
    m_contact.points.clear();
    for (std::uint32_t i = 0; i < e.pointCount; ++i) {
        const ContactPointData& p = m_contactPoints[e.firstPoint + i];
        m_contact.points.push_back({p.point, p.normal * sign});
    }
    SendContact(*self->object, e.begin);
    // A collider on a child object is told as well as the body's object; when both are the same
    // object it is told once.
    if (selfCollider && &selfCollider->Object() != self->object) SendContact(selfCollider->Object(), e.begin);
}

void PhysicsModule::SendContact(GameObject& receiver, bool begin) {
    if (receiver.IsDestroyed()) return;
    const auto& components = receiver.Components();
    const std::size_t count = components.size();  // not those a callback adds
    // A callback may grow or shrink the list, which would break an iterator, so each pass indexes
    // it anew and checks the current size too.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component& c = *components[i];
        // Asked for each component just before its call, since an earlier callback may have
        // disabled or destroyed it.
        if (!Receives(c)) continue;
        if (begin) {
            c.OnContactBegin(m_contact);
        } else {
            c.OnContactEnd(m_contact);
        }
    }
}

// Both sides are told, and each side's rigid body too when it sits on another object. A trigger on
// a child of a car meeting static scenery thus sends three times: to the child, the car and the
// scenery.
void PhysicsModule::DeliverTrigger(const TriggerEvent& e) {
    auto* trigger = static_cast<Collider*>(e.triggerUser);
    auto* other = static_cast<Collider*>(e.otherUser);
    if (!trigger || !other) return;
    SendTrigger(trigger->Object(), *other);
    if (RigidBody* b = trigger->m_live.attached; b && &b->Object() != &trigger->Object()) {
        SendTrigger(b->Object(), *other);
    }
    SendTrigger(other->Object(), *trigger);
    if (RigidBody* b = other->m_live.attached; b && &b->Object() != &other->Object()) {
        SendTrigger(b->Object(), *trigger);
    }
}

void PhysicsModule::SendTrigger(GameObject& receiver, Collider& other) {
    if (receiver.IsDestroyed()) return;
    const auto& components = receiver.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component& c = *components[i];
        if (Receives(c)) c.OnTriggerEnter(other);
    }
}

}  // namespace engine
