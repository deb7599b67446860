#pragma once
// Base of the colliders. A collider belongs to the nearest rigid body on its
// object or a parent; without one it is static scenery with a body of its
// own. A trigger does not block anything: it reports each solid collider
// that enters it (OnTriggerEnter), on the layers that may meet its own.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider : public Component {
public:
    bool IsTrigger() const { return m_trigger; }
    void SetTrigger(bool trigger);
    // The rigid body this collider is part of; null for static scenery.
    RigidBody* AttachedRigidBody() const;
    ColliderId Handle() const { return m_live.id; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), m_trigger(other.m_trigger) {}

    // Adds this collider's shape to `body`, `pose` being where the collider's
    // object sits in the body's frame and `scale` its world scale.
    virtual ColliderId CreateShape(PhysicsWorld& world, BodyId body, const Vec3& position, const Quat& rotation,
                                   const Vec3& scale) = 0;
    // Re-attaches after a change of shape kind or trigger flag.
    void Rebuild();
    PhysicsWorld* World() const { return m_live.module ? &m_live.module->World() : nullptr; }
    // The object's world scale when the shape was made.
    const Vec3& PlacedScale() const { return m_live.scale; }

private:
    friend class PhysicsModule;

    bool m_trigger = false;

    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        PhysicsModule* module = nullptr;
        ColliderId id;
        BodyId ownBody;  // static scenery: the collider's own body
        BodyOwner owner;
        RigidBody* attached = nullptr;
        Vec3 scale{1.0f};
        Vec3 syncedPosition{0.0f};  // static scenery: where the body was put
        Quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        int layer = 0;
    } m_live;
};

}  // namespace engine
