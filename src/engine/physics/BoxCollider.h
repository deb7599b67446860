#pragma once
// A box: size and centre in the object's frame, both scaled by the object's
// world scale. The size can change at run time (a touching pair keeps
// touching through the change); a negative size is refused with one error.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    std::shared_ptr<Component> Clone() const override { return Component::Make<BoxCollider>(*this); }
    std::size_t CloneBlockSize() const override {
        static const std::size_t size = BlockPool::SharedBlockSize<BoxCollider>(*this);
        return size;
    }

    const Vec3& Size() const { return m_size; }
    void SetSize(const Vec3& size);
    const Vec3& Center() const { return m_center; }
    void SetCenter(const Vec3& center);

protected:
    ColliderId CreateShape(PhysicsWorld& world, BodyId body, const Vec3& position, const Quat& rotation,
                           const Vec3& scale) override;

private:
    Vec3 m_size{1.0f};
    Vec3 m_center{0.0f};
    Vec3 m_placedPosition{0.0f};  // the object's pose in the body's frame when placed
    Quat m_placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
