/*
 * Makes an infinite plane from the object's up direction and origin, and refuses to do so on a
 * body that is not static.
 */
#include "engine/physics/GroundPlane.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void GroundPlane::OnCreate() {
    if (Object().CompareTag("Untagged")) Object().SetTag(TAG);
}

ColliderId GroundPlane::CreateShape(PhysicsWorld& world, BodyId body, const Vec3& position, const Quat& rotation,
                                    const Vec3& scale) {
    (void)scale;
    if (world.Type(body) != BodyType::Static) {
        Log::Error(Str("GroundPlane on '", Object().Name(),
                       "': ground cannot be part of a rigid body; it stays out of the world"));
        return {};
    }
    PlaneSettings s;
    s.normal = rotation * Vec3(0, 1, 0);
    // The plane's distance from the body's origin along the normal: a position of (3, 2, 5) with a
    // normal of (0, 1, 0) gives 2.
    s.offset = glm::dot(position, s.normal);
    s.layer = Object().Layer();
    s.user = static_cast<Collider*>(this);
    return world.AddPlane(body, s);
}

}  // namespace engine
