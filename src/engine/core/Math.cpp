/*
 * Scalar, vector and quaternion helpers that keep no state: the running velocity of SmoothDamp
 * lives with the caller. Angles go in and out in degrees and become radians only around the glm
 * and trigonometry calls. Angle wrapping rests on Repeat, which SignedAngle, DeltaAngle, ToEuler
 * and Yaw build on.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine::math {

int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. A descending range works too: a = 20, b = 10, value = 15
    // gives -5 / -10 = 0.5.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Remap(float value, float inMin, float inMax, float outMin, float outMax) {
    if (inMin == inMax) return outMin;
    return outMin + (value - inMin) * (outMax - outMin) / (inMax - inMin);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float value, float length) {
    float r = value - std::floor(value / length) * length;
    // A tiny negative value can round up to length itself: -1e-9 with length 360 gives 360 in
    // float, which must become 0 to keep the range half open.
    return r >= length ? 0.0f : r;
}

float SignedAngle(float degrees) {
    float r = Repeat(degrees, 360.0f);  // [0, 360)
    return r > 180.0f ? r - 360.0f : r;
}

// From 350 to 10 the difference -340 wraps to 20, the short way round.
float DeltaAngle(float current, float target) { return SignedAngle(target - current); }

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float c = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * RAD2DEG;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -unsignedAngle : unsignedAngle;
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    // A relative tolerance with a floor: about 0.001 for values near 1000, but 1e-6 near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade approximation of exp(-x), accurate for the step sizes used here.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance is what caps the speed: the spring chases a nearer target, and
    // originalTarget is kept for the overshoot test.
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot: if we passed the target, stop on it.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    // Scales the whole vector rather than each component, so the direction survives the cap.
    if (len > maxChange && len > 0.0f) change *= maxChange / len;
    const Vec3 clampedTarget = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = clampedTarget + (change + temp) * decay;
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vec3(0.0f);
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Moves target to within half a turn of current: 350 towards 10 becomes 350 towards 370. The
    // result is not wrapped, so it can leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Quat FromEuler(float pitch, float yaw, float roll) {
    return glm::quat_cast(glm::eulerAngleYXZ(yaw * DEG2RAD, pitch * DEG2RAD, roll * DEG2RAD));
}

Quat FromEuler(const Vec3& degrees) { return FromEuler(degrees.x, degrees.y, degrees.z); }

Vec3 ToEuler(const Quat& rotation) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    auto wrap = [](float radians) {
        float d = Repeat(radians * RAD2DEG, 360.0f);
        // Rounding noise just below a full turn, such as -0.00005 degrees, reads as 0 rather than
        // almost 360.
        return d >= 359.9999f ? 0.0f : d;
    };
    return Vec3(wrap(pitch), wrap(yaw), wrap(roll));
}

float Yaw(const Quat& rotation) {
    // ToEuler's yaw reads two entries of the rotation matrix only.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // The third column is the rotated +z axis; its x and z give the heading.
    const float yaw = std::atan2(m[2][0], m[2][2]);
    const float d = Repeat(yaw * RAD2DEG, 360.0f);
    return d >= 359.9999f ? 0.0f : d;
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * DEG2RAD, glm::normalize(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so the x axis stands in for up.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped; the min keeps
    // acos in its domain.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * RAD2DEG;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= 0.0f) return to;
    // Rotations 90 degrees apart with maxDegrees 30 go a third of the way; the cap at 1 stops at
    // `to`.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::math
