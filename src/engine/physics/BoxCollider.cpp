/*
 * Turns a box's size and centre into a physics shape and keeps that shape in step when either
 * changes. The pose received when the shape is made is remembered, so that a new centre can be
 * applied later without working the pose out again. While the collider is disabled only the stored
 * values change.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool Negative(const Vec3& v) { return v.x < 0.0f || v.y < 0.0f || v.z < 0.0f; }
}  // namespace

ColliderId BoxCollider::CreateShape(PhysicsWorld& world, BodyId body, const Vec3& position, const Quat& rotation,
                                    const Vec3& scale) {
    if (Negative(m_size)) {
        Log::Error(Str("BoxCollider on '", Object().Name(), "': size (", m_size.x, ", ", m_size.y, ", ", m_size.z,
                       ") is negative; the collider stays out of the world"));
        return {};
    }
    m_placedPosition = position;
    m_placedRotation = rotation;
    BoxSettings s;
    // A mirrored object has a negative scale but needs a positive size: 2 at scale -1.5 gives 3.
    // The centre keeps the sign, so it moves to the mirrored side.
    s.size = m_size * glm::abs(scale);
    s.center = position + rotation * (m_center * scale);
    s.rotation = rotation;
    s.trigger = IsTrigger();
    s.layer = Object().Layer();
    s.user = static_cast<Collider*>(this);
    return world.AddBox(body, s);
}

void BoxCollider::SetSize(const Vec3& size) {
    if (Negative(size)) {
        Log::Error(Str("BoxCollider on '", Object().Name(), "': size (", size.x, ", ", size.y, ", ", size.z,
                       ") is negative; kept (", m_size.x, ", ", m_size.y, ", ", m_size.z, ")"));
        return;
    }
    const bool wasInert = Negative(m_size);
    m_size = size;
    PhysicsWorld* world = World();
    if (!world) return;
    // Without a handle there is no shape to resize, so the collider is queued to be made with the
    // new size.
    if (wasInert || Handle().IsNull()) {
        Rebuild();
        return;
    }
    world->SetBoxSize(Handle(), m_size * glm::abs(PlacedScale()));
}

void BoxCollider::SetCenter(const Vec3& center) {
    m_center = center;
    PhysicsWorld* world = World();
    if (!world || Handle().IsNull()) return;
    world->SetColliderPose(Handle(), m_placedPosition + m_placedRotation * (m_center * PlacedScale()), m_placedRotation);
}

}  // namespace engine
