#pragma once
// The test car of the physics tests: a 1,500 kg box 1.8 x 1.2 x 4.2 on four
// wheels of radius 0.35, with the suspension and friction defaults, standing
// on a ground plane at y = 0. Wheels are front-left, front-right, rear-left,
// rear-right; the front axle steers, the rear one drives. Like a car
// template it carries a little air drag (0.05): tyre grip alone (peak factor
// 1) would need 3.06 s to stop from 30, the drag brings that under 3 s.
#include <array>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine::test {

constexpr float STEP = 0.02f;
constexpr int GROUND_LAYER = 1;
constexpr int CAR_LAYER = 2;
constexpr float CAR_MASS = 1500.0f;
constexpr float REST_HEIGHT = 0.85f;  // the body's centre when the car stands on its wheels

inline int Steps(float seconds) { return int(std::lround(seconds / STEP)); }

inline BodyId AddGroundPlane(PhysicsWorld& world, float height = 0.0f) {
    BodySettings s;
    s.type = BodyType::Static;
    s.position = Vec3(0, height, 0);
    s.layer = GROUND_LAYER;
    const BodyId ground = world.CreateBody(s);
    world.AddPlane(ground, PlaneSettings{});
    return ground;
}

// A large static box whose top face is at y = `top`: the wheels meet it through ray tests.
inline BodyId AddGroundBox(PhysicsWorld& world, float top = 0.0f) {
    BodySettings s;
    s.type = BodyType::Static;
    s.position = Vec3(0, top - 1.0f, 0);
    s.layer = GROUND_LAYER;
    const BodyId ground = world.CreateBody(s);
    world.AddBox(ground, BoxSettings{.size = Vec3(400, 2, 4000)});
    return ground;
}

struct TestCar {
    PhysicsWorld& world;
    BodyId body;
    std::array<WheelId, 4> wheels{};

    explicit TestCar(PhysicsWorld& w, const Vec3& position = Vec3(0, REST_HEIGHT, 0),
                     LayerMask groundMask = ALL_LAYERS, const Quat& rotation = Quat(1, 0, 0, 0))
        : world(w) {
        BodySettings s;
        s.mass = CAR_MASS;
        s.position = position;
        s.rotation = rotation;
        s.layer = CAR_LAYER;
        s.linearDrag = 0.05f;
        body = world.CreateBody(s);
        world.AddBox(body, BoxSettings{.size = Vec3(1.8f, 1.2f, 4.2f)});
        const std::array<Vec3, 4> mounts{Vec3(-0.8f, -0.3f, 1.4f), Vec3(0.8f, -0.3f, 1.4f),
                                         Vec3(-0.8f, -0.3f, -1.4f), Vec3(0.8f, -0.3f, -1.4f)};
        for (std::size_t i = 0; i < 4; ++i) {
            WheelSettings ws;
            ws.mount = mounts[i];
            ws.radius = 0.35f;
            ws.groundMask = groundMask;
            wheels[i] = world.AddWheel(body, ws);
        }
    }

    void Steer(float degrees) {
        world.SetSteerAngle(wheels[0], degrees);
        world.SetSteerAngle(wheels[1], degrees);
    }
    void Motor(float torque) {
        world.SetMotorTorque(wheels[2], torque);
        world.SetMotorTorque(wheels[3], torque);
    }
    void Brake(float torque) {
        for (WheelId w : wheels) world.SetBrakeTorque(w, torque);
    }
    // The left wheel of each axle gets these stiffnesses (the traffic car's start values).
    void SetLeftStiffness(float forward, float sideways) {
        for (WheelId w : {wheels[0], wheels[2]}) {
            WheelSettings s = world.GetWheelSettings(w);
            s.forwardFriction.stiffness = forward;
            s.sidewaysFriction.stiffness = sideways;
            world.SetWheelSettings(w, s);
        }
    }

    Vec3 Position() const { return world.Position(body); }
    Vec3 Velocity() const { return world.Velocity(body); }
    Vec3 Forward() const { return world.Rotation(body) * Vec3(0, 0, 1); }
    Vec3 Up() const { return world.Rotation(body) * Vec3(0, 1, 0); }
    // Heading about +y in degrees, positive towards +x.
    float Yaw() const {
        const Vec3 f = Forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }
};

inline void Simulate(PhysicsWorld& world, int steps) {
    for (int i = 0; i < steps; ++i) world.Step(STEP);
}

}  // namespace engine::test
