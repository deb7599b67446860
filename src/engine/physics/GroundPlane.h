#pragma once
// Endless flat ground through the object's origin, facing the object's up.
// It is static scenery (never part of a rigid body) and wheels meet it
// analytically when it is horizontal. An object that carries it and has no
// tag of its own is tagged "Ground", the tag contacts with the road go by.
#include "engine/physics/Collider.h"

namespace engine {

class GroundPlane : public Collider {
public:
    static constexpr const char* TAG = "Ground";

    GroundPlane() = default;
    GroundPlane(const GroundPlane&) = default;
    std::shared_ptr<Component> Clone() const override { return Component::Make<GroundPlane>(*this); }

    void OnCreate() override;

protected:
    ColliderId CreateShape(PhysicsWorld& world, BodyId body, const Vec3& position, const Quat& rotation,
                           const Vec3& scale) override;
};

}  // namespace engine
