/*
 * Stores one local pose per object and derives everything else from it. Local setters write the
 * fields directly, while world setters first convert through the parent. A child therefore follows
 * its parent without being told, and a world position set earlier does not hold once the parent
 * moves.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are computed through the parent chain on demand.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    // The owner must not be null: Object() and Parent() dereference it without a check.
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return *m_owner; }
    Transform* Parent() const;

    const Vec3& LocalPosition() const { return m_localPosition; }
    const Quat& LocalRotation() const { return m_localRotation; }
    const Vec3& LocalScale() const { return m_localScale; }
    void SetLocalPosition(const Vec3& p) { m_localPosition = p; }
    // Normalized because the rotation code treats the stored quaternion as having unit length.
    void SetLocalRotation(const Quat& q) { m_localRotation = glm::normalize(q); }
    void SetLocalScale(const Vec3& s) { m_localScale = s; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { m_localRotation = math::FromEuler(degrees); }

    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
    Vec3 LossyScale() const;

    // The object's axes are +Z forward, +X right and +Y up, turned by the world rotation and
    // untouched by scale.
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Rotation only, so the length is kept; TransformVector() also applies the scale of the whole
    // chain.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }
    Vec3 TransformVector(const Vec3& local) const;

    // The default is Self: Translate(Vec3(0, 0, 1)) moves along Forward(), not along the world's
    // Z.
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

private:
    // A plain back pointer that this class never deletes.
    GameObject* m_owner;
    Vec3 m_localPosition{0.0f};
    // The first number is w, which makes this the identity rotation.
    Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_localScale{1.0f};
};

}  // namespace engine
