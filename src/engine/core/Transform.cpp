/*
 * Converts between the stored local values and world values by recursing through the parents up to
 * the root. Nothing is cached, so a world read always reflects the parents as they are now and
 * costs one step per ancestor. The world setters run the conversion backwards and store only a
 * local value.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::Parent() const {
    GameObject* p = m_owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * m_localRotation) : m_localRotation;
}

void Transform::SetPosition(const Vec3& p) {
    const Transform* parent = Parent();
    m_localPosition = parent ? parent->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const Quat& q) {
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse must multiply from the left to
    // leave the local part.
    m_localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * m_localScale : m_localScale;
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    // The product is translate * rotate * scale: a point is scaled first, then turned, then moved.
    return glm::scale(m, m_localScale);
}

Mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Needs a nonzero scale on each axis all the way up, since a flattened matrix has no inverse.
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& local) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return Vec3(LocalToWorldMatrix() * Vec4(local, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
    if (space == Space::World) {
        SetPosition(Position() + delta);
    } else {
        SetPosition(Position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat delta = math::FromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        m_localRotation = glm::normalize(m_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = math::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: 180 degrees about Y around
    // (1,0,0) takes (3,0,0) to (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

}  // namespace engine
