#pragma once
// Vector types and the maths helpers the game uses. World frame: y up, the
// road along +z, x lateral; a positive angle about +y turns +z towards +x.
// Euler angles are degrees (x pitch, y yaw, z roll) and compose as
// q = yaw * pitch * roll (roll applied first). Read back, each is in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

constexpr float PI = 3.14159265358979f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
constexpr float INFINITE = std::numeric_limits<float>::infinity();

inline float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max);
float Clamp01(float value);
// Interpolates with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float InverseLerp(float a, float b, float value);
// Maps value from [inMin, inMax] onto [outMin, outMax] without clamping.
float Remap(float value, float inMin, float inMax, float outMin, float outMax);
float MoveTowards(float current, float target, float maxDelta);
// Wraps value into [0, length).
float Repeat(float value, float length);
// Shortest difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// An angle in degrees mapped into (-180, 180].
float SignedAngle(float degrees);
// Angle in degrees from `from` to `to` about `axis`, in [-180, 180].
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
// Unsigned angle in degrees between two vectors.
float Angle(const Vec3& from, const Vec3& to);
float Sign(float value);  // 1 for value >= 0, else -1
bool Approximately(float a, float b);

// A critically damped spring towards `target`: `velocity` is carried between
// calls, `smoothTime` is roughly the time to reach the target, the speed is
// capped at `maxSpeed`, and the result never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITE);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITE);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = INFINITE);

Quat FromEuler(const Vec3& degrees);
Quat FromEuler(float pitch, float yaw, float roll);
// Euler angles of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& rotation);
// Its y angle alone, in [0, 360): the same value as ToEuler(rotation).y.
float Yaw(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Rotates from a towards b by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);

}  // namespace math
}  // namespace engine
