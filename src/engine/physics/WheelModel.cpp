/*
 * Turns each wheel's ground contact into impulses on the body, then reads the wheel's spin back
 * from the result. Solve runs the stages in a fixed order: Prepare measures loads, slips and
 * impulse limits; suspension and motor impulses are applied once; the passes adjust brake and
 * sideways impulses within those limits; Finish derives slip and spin. WheelState carries the
 * limits and running totals between stages, and SolverBody carries the velocities that the wheels
 * share. Only the spin, its angle and the cached heading carry over from step to step as inputs.
 */
#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float TWO_PI = 2.0f * math::PI;
// How close to the peak a force ratio may come before it counts as the peak, so that rounding does
// not matter there.
constexpr float PEAK_TOLERANCE = 1e-4f;

float SpinInertia(const WheelSettings& s) {
    // Half m r squared, a solid disc: 20 kg at 0.35 m gives 1.225. The floor keeps SpinFree's
    // divisions finite for a wheel without mass.
    return std::max(0.5f * s.mass * s.radius * s.radius, 1e-3f);
}

// Stops at zero instead of crossing it: 3 moved by 5 gives 0, and so does -3. The amount must not
// be negative.
float MoveTowardsZero(float value, float amount) {
    if (value > 0.0f) return std::max(0.0f, value - amount);
    return std::min(0.0f, value + amount);
}

}  // namespace

Vec3 WheelModel::Heading(const Quat& bodyRotation, float steerDegrees) {
    // Reduce first so that +370 and +10 give bit-identical headings.
    const float a = std::remainder(steerDegrees, 360.0f) * math::DEG2RAD;
    // Angle 0 points along the body's +Z and +90 along its +X.
    return bodyRotation * Vec3(std::sin(a), 0.0f, std::cos(a));
}

Vec3 WheelModel::Heading(const Quat& bodyRotation, WheelState& w) {
    // Comparing bits keeps 0 and -0 apart, so a reused heading has the same bits as a fresh one.
    // The cached vector is in the body's frame, so it stays good while the body turns.
    if (std::bit_cast<std::uint32_t>(w.headingSteer) != std::bit_cast<std::uint32_t>(w.steerAngle)) {
        const float a = std::remainder(w.steerAngle, 360.0f) * math::DEG2RAD;
        w.headingLocal = Vec3(std::sin(a), 0.0f, std::cos(a));
        w.headingSteer = w.steerAngle;
    }
    return bodyRotation * w.headingLocal;
}

Quat WheelModel::WheelRotation(const Quat& bodyRotation, const WheelState& wheel) {
    const float steer = std::remainder(wheel.steerAngle, 360.0f) * math::DEG2RAD;
    // Read from the right: spin about the axle, then steer about the body's up, then the body's
    // own rotation. With the first two swapped the steering axis would roll with the wheel.
    return bodyRotation * glm::angleAxis(steer, Vec3(0, 1, 0)) * glm::angleAxis(wheel.spinAngle, Vec3(1, 0, 0));
}

Vec3 WheelModel::WheelCentre(const WheelState& wheel) {
    // A travel of 0.3 with 0.1 compressed puts the centre 0.2 below the mount; fully compressed it
    // sits at the mount.
    return wheel.mountWorld + wheel.down * (wheel.settings.suspensionTravel - wheel.compression);
}

void WheelModel::Solve(SolverBody& body, const Quat& bodyRotation, std::span<WheelState* const> wheels, float dt,
                       const Vec3& gravity) {
    // Every wheel measures the same starting state, so the order of the
    // wheels never matters; the pushes come after.
    for (WheelState* w : wheels) Prepare(body, bodyRotation, *w, dt);
    for (WheelState* w : wheels) {
        // Tests the hit rather than `grounded`: a wheel that meets the ground edge-on has lost its
        // grip but its suspension still pushes.
        if (!w->ground.hit) continue;
        Push(body, *w, w->hit.normal * (w->hit.force * dt), w->hit.point);
        if (w->grounded) Push(body, *w, w->hit.forwardDir * w->motorImpulse, w->forwardPoint, w->forwardOffset);
    }
    // The passes aim at the velocity the body will have once this step's gravity is added. Without
    // it, a car held on a slope would gain gravity's share anew after the tyres had stopped it.
    const Vec3 gravityStep = gravity * dt;
    for (int i = 0; i < ITERATIONS; ++i) {
        for (WheelState* w : wheels) {
            if (!w->grounded) continue;
            SolveForward(body, *w, gravityStep);
            SolveSideways(body, *w, gravityStep);
        }
    }
    // Has to follow the last pass, since a wheel's slip and spin depend on the final velocities
    // and on its total impulse.
    for (WheelState* w : wheels) Finish(body, *w, dt);
}

Vec3 WheelModel::RelativeVelocity(const SolverBody& body, const WheelState& w, const Vec3& point) {
    return RelativeVelocity(body, w, point, point - body.centerOfMass);
}

// `offset` is `point` less the body's centre of mass, worked out once for
// the passes (the same operation, so the same bits).
Vec3 WheelModel::RelativeVelocity(const SolverBody& body, const WheelState& w, const Vec3& point, const Vec3& offset) {
    Vec3 v = body.VelocityAtOffset(offset);
    // Static ground has no motion: subtracting its zero would change nothing.
    if (w.ground.hit && w.ground.moving) v -= w.ground.body.VelocityAt(point);
    return v;
}

void WheelModel::Push(SolverBody& body, WheelState& w, const Vec3& impulse, const Vec3& point) {
    Push(body, w, impulse, point, point - body.centerOfMass);
}

void WheelModel::Push(SolverBody& body, WheelState& w, const Vec3& impulse, const Vec3& point, const Vec3& offset) {
    body.ApplyImpulseAtOffset(impulse, offset);
    // Ground that moves but is not dynamic counts in RelativeVelocity yet takes no reaction here.
    if (w.ground.dynamic) w.ground.body.ApplyImpulse(-impulse, point);
}

void WheelModel::Prepare(const SolverBody& body, const Quat& bodyRotation, WheelState& w, float dt) {
    const WheelSettings& s = w.settings;
    // The totals start from zero each step, as the passes add to them and clamp the sum.
    w.motorImpulse = w.brakeImpulse = w.sideImpulse = 0.0f;
    w.grounded = w.ground.hit;
    if (!w.grounded) {
        w.compression = 0.0f;
        w.hit = WheelHit{};
        return;
    }
    const Vec3 n = w.ground.normal;
    const Vec3 p = w.ground.point;

    // Suspension: push along the normal, never pull.
    w.compression = math::Clamp(s.suspensionTravel + s.radius - w.ground.distance, 0.0f, s.suspensionTravel);
    // Positive while the body nears the ground. On a fast rebound the damper can outweigh the
    // spring: 30000 x 0.1 - 4000 x 1 is -1000, which the next line raises to 0.
    const float closing = -glm::dot(RelativeVelocity(body, w, p), n);
    const float load = std::max(0.0f, s.spring * w.compression + s.damper * closing);
    w.hit = WheelHit{};
    w.hit.point = p;
    w.hit.normal = n;
    w.hit.force = load;
    w.hit.body = w.ground.bodyId;
    w.hit.collider = w.ground.colliderId;

    // The wheel's frame on the ground.
    Vec3 f = Heading(bodyRotation, w);
    // Takes out the part of the heading along the normal, which leaves its direction on the slope.
    f -= n * glm::dot(f, n);
    const float len = glm::length(f);
    if (len < 1e-4f) {  // the wheel meets the ground edge-on (car on its nose): no grip
        w.grounded = false;
        return;
    }
    f /= len;
    const Vec3 side = glm::cross(n, f);
    w.applyPoint = p + n * s.radius;
    const Vec3 up = bodyRotation * Vec3(0, 1, 0);
    // Moves the wheel's centre along the body's up until it is level with the centre of mass. The
    // forward impulse then has no lever arm along that axis.
    w.forwardPoint = w.applyPoint + up * glm::dot(body.centerOfMass - w.applyPoint, up);
    w.applyOffset = w.applyPoint - body.centerOfMass;
    w.forwardOffset = w.forwardPoint - body.centerOfMass;
    // The impulse that changes the speed along f by 1 m/s. Dynamic ground adds its own share: two
    // bodies of 1000 kg, turning aside, give 1 / (0.001 + 0.001) = 500. The floor avoids dividing
    // by zero when nothing can move.
    w.forwardMass = 1.0f / std::max(body.InverseMassAlong(w.forwardPoint, f) +
                                        (w.ground.dynamic ? w.ground.body.InverseMassAlong(w.forwardPoint, f) : 0.0f),
                                    1e-9f);
    w.sideMass = 1.0f / std::max(body.InverseMassAlong(w.applyPoint, side) +
                                     (w.ground.dynamic ? w.ground.body.InverseMassAlong(w.applyPoint, side) : 0.0f),
                                 1e-9f);

    const Vec3 v = RelativeVelocity(body, w, w.applyPoint);
    const float vf = glm::dot(v, f);
    const float vs = glm::dot(v, side);
    // With 1 m/s sideways, the angle is about 0.2 rad at 5 m/s forward and 0.785 at a standstill.
    // The absolute value makes reversing slip like driving forward.
    const float sideSlip = std::atan2(vs, std::max(std::fabs(vf), LOW_SPEED));

    // Loads become impulses here: 4000 N over 0.02 s at stiffness 1 allows 80 N s times the
    // curve's value.
    const float fwdGrip = std::max(s.forwardFriction.stiffness, 0.0f) * load * dt;
    const float sideGrip = std::max(s.sidewaysFriction.stiffness, 0.0f) * load * dt;
    w.sideLimit = s.sidewaysFriction.Evaluate(sideSlip) * sideGrip;
    w.peakImpulse = s.forwardFriction.PeakValue() * fwdGrip;

    w.motorImpulse = math::Clamp(w.motorTorque / s.radius * dt, -w.peakImpulse, w.peakImpulse);
    const float brake = std::min(std::max(w.brakeTorque, 0.0f) / s.radius * dt + ROLLING_RESISTANCE * load * dt,
                                 w.peakImpulse);
    // Motor and brake share one grip budget, so their sum must stay within the peak either way.
    // With peak 80, motor 60 and brake 50 the range is -50 to 20. Zero is always inside, because
    // the motor impulse was clamped to the peak first.
    w.brakeLow = std::max(-brake, -w.peakImpulse - w.motorImpulse);
    w.brakeHigh = std::min(brake, w.peakImpulse - w.motorImpulse);
    w.hit.forwardDir = f;
    w.hit.sidewaysDir = side;
    w.hit.sidewaysSlip = sideSlip;
}

void WheelModel::SolveForward(SolverBody& body, WheelState& w, const Vec3& gravityStep) {
    const Vec3& f = w.hit.forwardDir;
    const float vf = glm::dot(RelativeVelocity(body, w, w.forwardPoint, w.forwardOffset) + gravityStep, f);
    // The clamp is on the running total, not on this pass's change, so a later pass can take back
    // what an earlier one gave too much of once other wheels have acted.
    const float total = math::Clamp(w.brakeImpulse - vf * w.forwardMass, w.brakeLow, w.brakeHigh);
    const float delta = total - w.brakeImpulse;
    w.brakeImpulse = total;
    Push(body, w, f * delta, w.forwardPoint, w.forwardOffset);
}

void WheelModel::SolveSideways(SolverBody& body, WheelState& w, const Vec3& gravityStep) {
    const Vec3& s = w.hit.sidewaysDir;
    const float vs = glm::dot(RelativeVelocity(body, w, w.applyPoint, w.applyOffset) + gravityStep, s);
    // Same scheme as the forward pass. With a limit of 30 and 25 already given, a wish for 10 more
    // gives a total of 30, and only 5 is pushed.
    const float total = math::Clamp(w.sideImpulse - vs * w.sideMass, -w.sideLimit, w.sideLimit);
    const float delta = total - w.sideImpulse;
    w.sideImpulse = total;
    Push(body, w, s * delta, w.applyPoint, w.applyOffset);
}

void WheelModel::SpinFree(WheelState& w, float dt) {
    const float inertia = SpinInertia(w.settings);
    // The motor acts before the brake, so a brake torque at least as strong as the motor's holds a
    // resting wheel at zero.
    w.spin += w.motorTorque * dt / inertia;
    w.spin = MoveTowardsZero(w.spin, (std::max(w.brakeTorque, 0.0f) + BEARING_TORQUE) * dt / inertia);
}

void WheelModel::Finish(const SolverBody& body, WheelState& w, float dt) {
    const WheelSettings& s = w.settings;
    if (!w.grounded) {
        SpinFree(w, dt);
    } else {
        const float vf = glm::dot(RelativeVelocity(body, w, w.applyPoint), w.hit.forwardDir);
        const float denom = std::max(std::fabs(vf), LOW_SPEED);
        // Also keeps the ratio below from dividing by zero when the wheel has no load or its tyre
        // no stiffness.
        if (w.peakImpulse <= 1e-9f) {  // no grip along the heading: the wheel spins as in the air
            SpinFree(w, dt);
            w.hit.forwardSlip = (w.spin * s.radius - vf) / denom;
        } else {
            const float impulse = w.motorImpulse + w.brakeImpulse;
            const float ratio = std::fabs(impulse) / w.peakImpulse;
            // At the peak the slip is taken directly; below it the curve is inverted, so half the
            // peak force gives the slip at which the curve carries half its peak value.
            const float slip = ratio >= 1.0f - PEAK_TOLERANCE
                                   ? s.forwardFriction.PeakSlip()
                                   : s.forwardFriction.SlipForValue(ratio * s.forwardFriction.PeakValue());
            w.hit.forwardSlip = impulse < 0.0f ? -slip : slip;
            // The slip formula solved for spin: 10 m/s with slip 0.1 and radius 0.35 gives 11 /
            // 0.35, about 31.4 rad/s.
            w.spin = (vf + w.hit.forwardSlip * denom) / s.radius;
            if (impulse * vf < 0.0f || w.brakeTorque > 0.0f) {
                // Braking: the wheel turns slower than it rolls, never against the road.
                const float rolling = vf / s.radius;
                // Needed at low speed, where the denominator's floor exceeds the speed: at 0.5 m/s
                // a slip of -0.8 would give -0.3 / 0.35, a wheel turning backwards, and is held at
                // 0.
                w.spin = rolling >= 0.0f ? math::Clamp(w.spin, 0.0f, rolling) : math::Clamp(w.spin, rolling, 0.0f);
            }
        }
    }
    // Wrapped to within one turn either way, so the angle keeps its precision however long the
    // wheel rolls.
    w.spinAngle = std::fmod(w.spinAngle + w.spin * dt, TWO_PI);
}

}  // namespace engine
