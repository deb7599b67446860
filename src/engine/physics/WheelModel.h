#pragma once
// The wheel's physics, kept apart from the physics library so that it can be
// read (and tested) on its own. The world finds each wheel's ground, then
// hands the wheels of one body to WheelModel::Solve once per step, before the
// world integrates.
//
// How a wheel works, each step:
//
// 1. Ground. A ray goes from the mount down the body's -up for travel +
//    radius. Flat ground (a horizontal plane) is met analytically; anything
//    else through the world's ray test. No hit: the wheel hangs at full
//    travel, spins freely (step 5) and pushes nothing.
//
// 2. Suspension. Compression x = travel + radius - hit distance, clamped to
//    [0, travel]; its speed is how fast the contact point closes on the body.
//    The load N = spring x + damper dx/dt, never below 0 (a spring pushes,
//    it never pulls the car down), goes along the ground normal at the
//    contact point. A bottomed-out wheel gives no more: the body's collider
//    meets the ground then.
//
// 3. Slip, measured from the velocity over the ground at the wheel's centre,
//    split along the wheel's heading f (body forward turned by the steering
//    angle, laid on the ground) and its right s:
//      sideways slip = atan2(v_s, max(|v_f|, 1 m/s))  (the slip angle; the
//                      1 m/s floor keeps it finite at a standstill)
//      forward slip  = (spin x radius - v_f) / max(|v_f|, 1 m/s)
//
// 4. Tyre forces, as impulses solved for all wheels of the body together in
//    a few Gauss-Seidel passes. Sideways forces act at the wheel's centre
//    (not the contact patch, so that cornering leans the car less); forward
//    forces act level with the centre of mass, so that launching and braking
//    do not pitch the body (ideal anti-squat and anti-dive: a car that stops
//    does not rock back on its springs):
//    - sideways: the impulse that stops the sideways sliding, but at most
//      curve(sideways slip) x stiffness x N x dt. At speed the limit is what
//      acts, which is the tyre's cornering force; near rest the slide simply
//      stops. No pass can push past zero, so nothing jitters.
//    - forward, motor: torque / radius, at most the forward curve's peak x
//      stiffness x N. Torque beyond the grip does not spin the wheel up: the
//      tyre works at its peak (a traction control), so more torque never
//      means a slower launch.
//    - forward, brake (with a little rolling resistance): the impulse that
//      brings the wheel's ground speed v_f to zero and never past it, at most
//      brake torque / radius and at most the peak grip. A huge brake torque
//      (10^12) thus decelerates at the peak grip (the wheel never locks), and
//      in the step where the car would reach zero it stops exactly there: it
//      cannot reverse the car, and a stopped car is held.
//
// 5. Spin. On the ground the wheel's inertia is tiny next to the car's: it
//    settles within a step at the slip where the tyre carries the force just
//    solved, so the spin is read back from the curve, spin = (v_f + forward
//    slip x max(|v_f|, 1)) / radius (at the peak the slip is the peak slip).
//    A braked wheel never turns against the road. In the air the spin
//    integrates the motor torque over the spin inertia; the brake (and a
//    little bearing drag) slows it towards zero within the step, never past.
#include <span>

#include <glm/mat3x3.hpp>

#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/WheelSettings.h"

namespace engine {

// A body as the tyre solver sees it; impulses change the velocities in place.
struct SolverBody {
    Vec3 centerOfMass{0.0f};
    Vec3 linearVelocity{0.0f};
    Vec3 angularVelocity{0.0f};
    float inverseMass = 0.0f;
    glm::mat3 inverseInertia{0.0f};  // world frame

    Vec3 VelocityAt(const Vec3& point) const { return VelocityAtOffset(point - centerOfMass); }
    // The same for a point given by its offset from the centre of mass.
    Vec3 VelocityAtOffset(const Vec3& offset) const { return linearVelocity + glm::cross(angularVelocity, offset); }
    // 1 / effective mass for an impulse along `dir` at `point`.
    float InverseMassAlong(const Vec3& point, const Vec3& dir) const {
        const Vec3 rn = glm::cross(point - centerOfMass, dir);
        return inverseMass + glm::dot(rn, inverseInertia * rn);
    }
    void ApplyImpulse(const Vec3& impulse, const Vec3& point) { ApplyImpulseAtOffset(impulse, point - centerOfMass); }
    void ApplyImpulseAtOffset(const Vec3& impulse, const Vec3& offset) {
        linearVelocity += impulse * inverseMass;
        angularVelocity += inverseInertia * glm::cross(offset, impulse);
    }
};

// The ground found under a wheel this step.
struct WheelGround {
    bool hit = false;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;   // from the mount along the ray
    bool dynamic = false;    // `body` takes the reactions
    bool moving = false;     // a moving body: `body` holds its motion
    SolverBody body;         // the ground's motion (zero for static ground)
    BodyId bodyId;
    ColliderId colliderId;
};

struct WheelState {
    WheelSettings settings;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees

    // Set by the world before Solve.
    Vec3 mountWorld{0.0f};
    Vec3 down{0.0f, -1.0f, 0.0f};
    WheelGround ground;

    // Results.
    bool grounded = false;
    float compression = 0.0f;
    float spin = 0.0f;       // rad/s, > 0 rolling forward
    float spinAngle = 0.0f;  // radians, for the visual wheel
    WheelHit hit;

    // The heading in the body's frame for the steering angle it was made for
    // (by its bits; NaN until first made).
    float headingSteer = std::numeric_limits<float>::quiet_NaN();
    Vec3 headingLocal{0.0f, 0.0f, 1.0f};

    // Solver scratch for one step.
    Vec3 applyPoint{0.0f};    // the wheel's centre: sideways forces
    Vec3 forwardPoint{0.0f};  // beside the centre of mass: forward forces
    Vec3 applyOffset{0.0f};   // the two points less the body's centre of mass,
    Vec3 forwardOffset{0.0f};  // which stays put while the passes run
    float forwardMass = 0.0f;
    float sideMass = 0.0f;
    float motorImpulse = 0.0f;
    float brakeLow = 0.0f;
    float brakeHigh = 0.0f;
    float brakeImpulse = 0.0f;
    float sideLimit = 0.0f;
    float sideImpulse = 0.0f;
    float peakImpulse = 0.0f;
};

class WheelModel {
public:
    static constexpr int ITERATIONS = 4;
    static constexpr float LOW_SPEED = 1.0f;             // m/s, floor of the slip denominators
    static constexpr float ROLLING_RESISTANCE = 0.01f;   // x load
    static constexpr float BEARING_TORQUE = 2.0f;        // N m, slows a spinning wheel in the air

    // The wheel's heading for a body rotation and a steering angle in degrees
    // (angles 360 apart give the same heading).
    static Vec3 Heading(const Quat& bodyRotation, float steerDegrees);
    // The same for a wheel, reusing its last heading while the angle stays.
    static Vec3 Heading(const Quat& bodyRotation, WheelState& wheel);
    // The steering and spin rotation of the visual wheel, in world space.
    static Quat WheelRotation(const Quat& bodyRotation, const WheelState& wheel);
    // The visual wheel's centre, in world space.
    static Vec3 WheelCentre(const WheelState& wheel);

    // One step for the wheels of `body`; `bodyRotation` gives their headings.
    static void Solve(SolverBody& body, const Quat& bodyRotation, std::span<WheelState* const> wheels, float dt,
                      const Vec3& gravity);

private:
    static void Prepare(const SolverBody& body, const Quat& bodyRotation, WheelState& w, float dt);
    static void SolveForward(SolverBody& body, WheelState& w, const Vec3& gravityStep);
    static void SolveSideways(SolverBody& body, WheelState& w, const Vec3& gravityStep);
    static void Finish(const SolverBody& body, WheelState& w, float dt);
    static void SpinFree(WheelState& w, float dt);
    static Vec3 RelativeVelocity(const SolverBody& body, const WheelState& w, const Vec3& point);
    // The solver's innermost steps, inlined wherever it runs them (defined in
    // WheelModel.cpp, their only user): as calls, the browser build passed
    // each vector through memory, a tenth of the solver's instructions.
    [[gnu::always_inline]] static inline Vec3 RelativeVelocity(const SolverBody& body, const WheelState& w,
                                                               const Vec3& point, const Vec3& offset);
    static void Push(SolverBody& body, WheelState& w, const Vec3& impulse, const Vec3& point);
    [[gnu::always_inline]] static inline void Push(SolverBody& body, WheelState& w, const Vec3& impulse,
                                                   const Vec3& point, const Vec3& offset);
};

}  // namespace engine
