// The test car on the physics world alone: resting, driving, braking,
// steering and the traffic car's one-sided grip.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/TestCar.h"

namespace engine::test {
namespace {

// The two kinds of ground a wheel can stand on here: an endless plane and the top face of a very
// large box.
enum class Ground { Plane, Box };

class RestingCar : public ::testing::TestWithParam<Ground> {};

// The car is dropped from 0.1 above its rest height and away from the origin, given 3 s to settle,
// then watched for 500 steps. Tracking the highest and lowest point catches a bounce that returns
// to where it began, which comparing the end positions would miss.
TEST_P(RestingCar, SettlesThenMovesLessThanOneCentimetreInTenSeconds) {
    PhysicsWorld world;
    if (GetParam() == Ground::Plane) {
        AddGroundPlane(world);
    } else {
        AddGroundBox(world);
    }
    TestCar car(world, Vec3(3, REST_HEIGHT + 0.1f, 7));
    Simulate(world, Steps(3.0f));
    const Vec3 settled = car.Position();
    float highest = settled.y;
    float lowest = settled.y;
    for (int i = 0; i < Steps(10.0f); ++i) {
        world.Step(STEP);
        highest = std::max(highest, car.Position().y);
        lowest = std::min(lowest, car.Position().y);
    }
    EXPECT_LT(glm::length(car.Position() - settled), 0.01f);
    EXPECT_LT(highest - lowest, 0.005f);
    // It stands on its wheels, not on its body: the four loads carry its weight.
    float load = 0.0f;
    for (WheelId w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(world.GetGroundHit(w, hit));
        load += hit.force;
    }
    // The weight is 1500 * 9.81 = 14715, so the four loads together may be off by about 147.
    EXPECT_NEAR(load, CAR_MASS * 9.81f, 0.01f * CAR_MASS * 9.81f);
    EXPECT_GT(settled.y - 0.6f, 0.1f);  // the box's bottom clears the ground
}

// The lambda supplies the readable end of each test's name; gtest needs these to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ground, RestingCar, ::testing::Values(Ground::Plane, Ground::Box),
                         [](const auto& info) { return info.param == Ground::Plane ? "FlatPlane" : "LargeBox"; });

TEST(DrivingCar, FullRearTorqueAcceleratesStraightAlongPlusZ) {
    PhysicsWorld world;
    AddGroundPlane(world);
    TestCar car(world);
    // One second on the ground first, so the suspension carries the car before the torque comes
    // on.
    Simulate(world, Steps(1.0f));
    car.Motor(4000.0f);
    Simulate(world, Steps(3.0f));
    const Vec3 v = car.Velocity();
    // The bound is 3 s at 0.4 g, about 11.8.
    EXPECT_GT(v.z, 3.0f * 0.4f * 9.81f);  // grip-limited, about half a g or more
    EXPECT_NEAR(car.Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(car.Yaw(), 0.0f, 0.1f);
    // An up vector above 0.99 keeps the body within about 8 degrees of level.
    EXPECT_GT(car.Up().y, 0.99f);
}

// Each torque gets a fresh world, and its speed after 2 s is compared with that of the torque
// before it. Once the tyres are at their limit more torque need not help, so equal speeds pass,
// within 0.001. Wheelspin that cost drive force would fail.
TEST(DrivingCar, MoreTorqueNeverLaunchesSlower) {
    float previous = 0.0f;
    for (float torque : {500.0f, 1500.0f, 4000.0f, 20000.0f}) {
        PhysicsWorld world;
        AddGroundPlane(world);
        TestCar car(world);
        Simulate(world, Steps(1.0f));
        car.Motor(torque);
        Simulate(world, Steps(2.0f));
        EXPECT_GE(car.Velocity().z, previous - 1e-3f) << "torque " << torque;
        previous = car.Velocity().z;
    }
}

TEST(BrakingCar, HugeBrakeStopsFromThirtyInAStraightLineWithoutReversingOrJitter) {
    PhysicsWorld world;
    AddGroundPlane(world);
    TestCar car(world);
    Simulate(world, Steps(1.0f));
    world.SetVelocity(car.body, Vec3(0, 0, 30));
    world.Step(STEP);
    // Far more torque than the tyres can pass on, so grip sets the stopping distance. A brake that
    // overshot zero within a step would throw the car backwards, which the checks in the loop look
    // for after every step.
    car.Brake(1e12f);
    float previous = car.Velocity().z;
    int stoppedAt = -1;
    for (int i = 0; i < Steps(5.0f); ++i) {
        world.Step(STEP);
        const float vz = car.Velocity().z;
        ASSERT_GE(vz, -1e-3f) << "reversed at step " << i;
        ASSERT_LE(vz, previous + 1e-3f) << "sped up at step " << i;
        previous = vz;
        // Stores the number of steps taken, not the index, so multiplying by STEP gives seconds:
        // 150 steps are 3.0 s.
        if (stoppedAt < 0 && vz < 1e-3f) stoppedAt = i + 1;
    }
    // Needed before the time limit, because the initial -1 would pass it.
    ASSERT_GT(stoppedAt, 0);
    EXPECT_LE(stoppedAt * STEP, 3.0f);
    EXPECT_NEAR(car.Position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car.Yaw(), 0.0f, 0.5f);
    // Held still afterwards, the wheels at rest.
    const Vec3 parked = car.Position();
    Simulate(world, Steps(2.0f));
    EXPECT_LT(glm::length(car.Position() - parked), 0.002f);
    for (WheelId w : car.wheels) EXPECT_NEAR(world.SpinRate(w), 0.0f, 1e-3f);
}

// Drives at 10 along +z for 2 s with the front wheels at `steer` degrees.
Vec3 DriveSteered(float steer, float* yaw = nullptr) {
    // Every call builds its own world and runs the same number of steps, so two results can differ
    // only through the steering angle. The small torque helps the car keep its speed in the turn.
    PhysicsWorld world;
    AddGroundPlane(world);
    TestCar car(world);
    Simulate(world, Steps(1.0f));
    world.SetVelocity(car.body, Vec3(0, 0, 10));
    car.Steer(steer);
    car.Motor(300.0f);
    Simulate(world, Steps(2.0f));
    if (yaw) *yaw = car.Yaw();
    return car.Position();
}

TEST(SteeringCar, PositiveAngleTurnsTowardsPlusXAndAnglesRepeatEvery360) {
    float yaw = 0.0f;
    const Vec3 right = DriveSteered(10.0f, &yaw);
    EXPECT_GT(right.x, 1.0f);
    EXPECT_GT(yaw, 10.0f);
    const Vec3 left = DriveSteered(-10.0f);
    // Turning left must mirror turning right, to within a millimetre sideways.
    EXPECT_NEAR(left.x, -right.x, 1e-3f);
    // 370 - 360, -350 + 360 and 730 - 720 are all 10 degrees, so each must end where the first
    // drive did.
    for (float same : {370.0f, -350.0f, 730.0f}) {
        const Vec3 p = DriveSteered(same);
        EXPECT_NEAR(glm::length(p - right), 0.0f, 1e-4f) << same;
    }
}

TEST(SteeringCar, FullLockAtModerateSpeedDoesNotRollOver) {
    for (float steer : {45.0f, -45.0f}) {
        PhysicsWorld world;
        AddGroundPlane(world);
        TestCar car(world);
        Simulate(world, Steps(1.0f));
        world.SetVelocity(car.body, Vec3(0, 0, 25));
        car.Motor(4000.0f);
        car.Steer(steer);
        float lowestUp = 1.0f;
        for (int i = 0; i < Steps(4.0f); ++i) {
            world.Step(STEP);
            // The lowest value over the whole run is kept, so a car that tips and falls back still
            // counts; 0.9 is a lean of about 26 degrees.
            lowestUp = std::min(lowestUp, car.Up().y);
        }
        EXPECT_GT(lowestUp, 0.9f) << "steer " << steer;
    }
}

TEST(TrafficGrip, NoSidewaysGripOnTheLeftWheelsStillHoldsALineAtFifteen) {
    PhysicsWorld world;
    AddGroundPlane(world);
    TestCar car(world, Vec3(2, REST_HEIGHT, 0));
    Simulate(world, Steps(1.0f));
    // With no sideways stiffness on the left, the right-hand wheels alone resist sideways motion,
    // so grip is uneven and the steering below has to hold the line.
    car.SetLeftStiffness(5.0f, 0.0f);
    world.SetVelocity(car.body, Vec3(0, 0, 15));
    float worstX = 0.0f;
    float worstYaw = 0.0f;
    bool backToLine = false;
    for (int i = 0; i < Steps(20.0f); ++i) {
        // The traffic car's cruise: torque by speed, steering against the yaw,
        // and a fixed 10 degrees back towards the lane once 0.5 off it.
        const float v = std::fabs(car.Velocity().z);
        // Torque falls from 4500 at standstill to 3250 at 7.5 and 2000 at 15, then cuts to nothing
        // above 15.
        car.Motor(v > 15.0f ? 0.0f : 2000.0f + (1.0f - v / 15.0f) * 2500.0f);
        const float off = car.Position().x - 2.0f;
        if (std::fabs(off) > 0.5f) backToLine = true;
        if (backToLine && std::fabs(off) < 0.5f) backToLine = false;
        // Steering by the negative yaw turns the car back to face along +z. Off the line by more
        // than 0.5 towards +x, it steers -10 instead, as negative angles lead towards -x.
        car.Steer(backToLine ? (off > 0.0f ? -10.0f : 10.0f) : -car.Yaw());
        world.Step(STEP);
        worstX = std::max(worstX, std::fabs(car.Position().x - 2.0f));
        worstYaw = std::max(worstYaw, std::fabs(car.Yaw()));
    }
    EXPECT_LT(worstX, 1.0f);
    EXPECT_LT(worstYaw, 3.0f);
    EXPECT_NEAR(car.Velocity().z, 15.0f, 1.5f);
    // 20 s at an average of at least 13, or 260.
    EXPECT_GT(car.Position().z, 20.0f * 13.0f);
}

TEST(WheelReport, GroundHitAndPoseFollowTheWheel) {
    PhysicsWorld world;
    AddGroundPlane(world);
    TestCar car(world);
    Simulate(world, Steps(2.0f));
    WheelHit hit;
    // Index 1 is the front right wheel, mounted at x = 0.8, so its contact must lie under that
    // point.
    ASSERT_TRUE(world.GetGroundHit(car.wheels[1], hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0.8f, 1e-3f);
    EXPECT_NEAR(hit.forwardSlip, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.sidewaysSlip, 0.0f, 1e-3f);
    Vec3 centre;
    Quat rotation;
    world.GetWheelPose(car.wheels[1], centre, rotation);
    EXPECT_NEAR(centre.y, 0.35f, 1e-3f);  // the wheel sits on the ground

    // Steered 90 degrees, the visual wheel's forward points along +x.
    car.Steer(90.0f);
    // No step is run in between: the pose has to follow the steering angle straight away.
    world.GetWheelPose(car.wheels[1], centre, rotation);
    const Vec3 heading = rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(heading.x, 1.0f, 1e-3f);

    // Lifted off the ground, the wheel hangs at full travel and reports no hit.
    world.SetPose(car.body, Vec3(0, 5, 0), Quat(1, 0, 0, 0));
    // The ground hit belongs to the last step, so one must run before the lifted wheel can report
    // that it has none.
    world.Step(STEP);
    EXPECT_FALSE(world.GetGroundHit(car.wheels[1], hit));
    world.GetWheelPose(car.wheels[1], centre, rotation);
    // The mount is 0.3 below the body's centre and the travel adds another 0.3. The body's height
    // is read again because it has started to fall.
    EXPECT_NEAR(centre.y, world.Position(car.body).y - 0.3f - 0.3f, 1e-3f);
}

// There is no ground in this world, so no tyre force acts on the spin. One step of motor torque
// starts the wheel turning; the huge brake must then bring it to exactly zero within one step
// rather than past it, and hold it there in the next.
TEST(WheelReport, BrakeInTheAirStopsTheSpinWithoutReversingIt) {
    PhysicsWorld world;
    TestCar car(world, Vec3(0, 50, 0));
    car.Motor(100.0f);
    world.Step(STEP);
    const float spinning = world.SpinRate(car.wheels[2]);
    ASSERT_GT(spinning, 0.0f);
    car.Motor(0.0f);
    car.Brake(1e12f);
    world.Step(STEP);
    EXPECT_EQ(world.SpinRate(car.wheels[2]), 0.0f);
    world.Step(STEP);
    EXPECT_EQ(world.SpinRate(car.wheels[2]), 0.0f);
}

}  // namespace
}  // namespace engine::test
