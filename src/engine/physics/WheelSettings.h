#pragma once
// What a wheel is made of and what it reports. Units: metres, kilograms,
// newtons, newton-metres, degrees for the steering angle.
#include "engine/core/Math.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct WheelSettings {
    Vec3 mount{0.0f};              // top of the suspension, in the body's frame
    float radius = 0.35f;          // must be > 0
    float mass = 20.0f;            // spin inertia is mass x radius^2 / 2
    float suspensionTravel = 0.3f; // how far the wheel can move below the mount
    float spring = 35000.0f;       // N per metre of compression
    float damper = 4500.0f;        // N per metre per second of compression speed
    FrictionCurve forwardFriction = FrictionCurve::Forward();
    FrictionCurve sidewaysFriction = FrictionCurve::Sideways();
    LayerMask groundMask = ALL_LAYERS;  // layers the wheel can stand on
};

// Where and how a wheel touches the ground, as of the last step.
struct WheelHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 forwardDir{0.0f, 0.0f, 1.0f};   // the wheel's heading along the ground
    Vec3 sidewaysDir{1.0f, 0.0f, 0.0f};  // to the wheel's right along the ground
    float force = 0.0f;         // the suspension's push, the tyre's load (N)
    float forwardSlip = 0.0f;   // > 0 driving, < 0 braking
    float sidewaysSlip = 0.0f;  // slip angle in radians, > 0 sliding to the right
    BodyId body;
    ColliderId collider;
};

}  // namespace engine
