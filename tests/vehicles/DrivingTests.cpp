// The player car on the real physics, headless: starting off, lane changes at
// speed, following a slow car, and being righted.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarWorld.h"

using namespace vehicles_test;
using engine::Vec3;

namespace {

bool InLane(const Car& car, float laneX) {
    return std::abs(car.Position().x - laneX) < 0.5f && std::abs(car.SignedAngle()) < 2.0f;
}

float Tilt(const Car& car) { return engine::math::Angle(car.GetTransform().Up(), Vec3(0, 1, 0)); }

}  // namespace

// Every shipped car row with its own template, at upgrade level 0 and 10.
struct ShippedCar {
    int id;
    int level;
};

class StartOff : public ::testing::TestWithParam<ShippedCar> {};

TEST_P(StartOff, ReachesItsLaneStraightWithinFourSecondsAndStaysThere) {
    CarWorld w;
    CarPlayer* p = w.Shipped(GetParam().id, GetParam().level, Vec3(5, 0.2f, 0));
    w.Run(4.0f);
    EXPECT_TRUE(InLane(*p, 2.0f)) << "x " << p->Position().x << " yaw " << p->SignedAngle();
    w.Run(4.0f);
    EXPECT_TRUE(InLane(*p, 2.0f)) << "x " << p->Position().x << " yaw " << p->SignedAngle();
    EXPECT_LT(Tilt(*p), 5.0f);
}

std::vector<ShippedCar> ShippedCars(std::initializer_list<int> ids) {
    std::vector<ShippedCar> cars;
    for (int id : ids) {
        for (int level : {0, CarInfo::MAX_LEVEL}) cars.push_back({id, level});
    }
    return cars;
}

INSTANTIATE_TEST_SUITE_P(Rows, StartOff, ::testing::ValuesIn(ShippedCars({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})),
                         [](const auto& info) {
                             return "Car" + std::to_string(info.param.id) + "Level" + std::to_string(info.param.level);
                         });

TEST(LaneChange, AtSixtyReachesTheOtherLaneOnceAndComesBack) {
    CarWorld w;
    CarPlayer* p = w.Player(Row(65.0f, 3000.0f), Vec3(2, 0.2f, 0));
    while (p->Speed() < 59.5f && engine::Time::TimeSinceStart() < 30.0f) w.engine.RunFrames(1);
    ASSERT_GE(p->Speed(), 59.5f);
    float maxTilt = 0.0f;
    for (const float target : {-2.0f, 2.0f}) {
        if (target < 0.0f) {
            p->DriveToLeft();
        } else {
            p->DriveToRight();
        }
        int crossings = 0;
        float reached = -1.0f;
        float previous = p->Position().x - target;
        for (int frame = 1; frame <= 240; ++frame) {
            w.engine.RunFrames(1);
            const float d = p->Position().x - target;
            if ((d > 0.0f) != (previous > 0.0f)) ++crossings;
            previous = d;
            if (reached < 0.0f && std::abs(d) < 0.5f) reached = static_cast<float>(frame) / 60.0f;
            maxTilt = std::max(maxTilt, Tilt(*p));
        }
        EXPECT_GT(reached, 0.0f) << target;
        EXPECT_LT(reached, 1.0f) << target;
        EXPECT_LE(crossings, 2) << target;  // one overshoot and back at most
        EXPECT_TRUE(InLane(*p, target)) << "x " << p->Position().x << " yaw " << p->SignedAngle();
    }
    EXPECT_LT(maxTilt, 10.0f);
}

TEST(Following, AutopilotClosesUpOnASlowCarAndFollowsItWithoutTouching) {
    CarWorld w;
    CarPlayer* p = w.Player(Row(), Vec3(2, 0.2f, 0));
    CruiseCar* slow = w.Traffic(Vec3(2, 0.1f, 40), 12.0f);
    float closest = 1e9f;
    int touching = 0;
    for (int second = 0; second < 60; ++second) {
        w.Run(1.0f);
        closest = std::min(closest, slow->Position().z - p->Position().z);
        if (p->NeedEscape()) ++touching;
    }
    const float gap = slow->Position().z - p->Position().z;
    EXPECT_EQ(touching, 0);
    EXPECT_GT(closest, 5.0f);      // more than a car length between them
    EXPECT_LT(gap, 30.0f);         // it closed up from 40
    EXPECT_NEAR(p->Speed(), slow->Speed(), 2.0f);
    EXPECT_TRUE(InLane(*p, 2.0f));
}

// The autopilot's distance bands start braking 15 to 30 behind a slower car;
// the car templates must let it shed the difference there. Each case comes
// up from 250 behind a car that holds its speed (a sedan, and a bus, whose
// length leaves less room) and follows it for a minute.
struct FollowCase {
    int id;
    int level;
    const char* lead;
};

class FollowSteady : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowSteady, AtEveryLeadSpeedFromTenToFortyNeverTouches) {
    for (float leadSpeed = 10.0f; leadSpeed <= 40.0f; leadSpeed += 5.0f) {
        CarWorld w;
        CarPlayer* p = w.Shipped(GetParam().id, GetParam().level, Vec3(2, 0.2f, 0));
        CruiseCar* lead = w.Traffic(Vec3(2, 0.1f, 250), leadSpeed, DriveDirection::Up, GetParam().lead);
        w.Run(0.5f);
        lead->Rigid()->SetVelocity(Vec3(0, 0, leadSpeed));
        int touching = 0;
        for (int frame = 0; frame < 60 * 60 && touching == 0; ++frame) {
            w.engine.RunFrames(1);
            if (p->NeedEscape()) ++touching;
        }
        EXPECT_EQ(touching, 0) << "lead at " << leadSpeed;
        EXPECT_FLOAT_EQ(p->Health(), Car::FULL_HEALTH) << "lead at " << leadSpeed;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FollowSteady,
                         ::testing::Values(FollowCase{1, 0, "car02"}, FollowCase{1, 0, "bus"}, FollowCase{3, 0, "bus"},
                                           FollowCase{7, 10, "car02"}, FollowCase{14, 10, "bus"},
                                           FollowCase{14, 10, "car02"}),
                         [](const auto& info) {
                             return "Car" + std::to_string(info.param.id) + "Level" + std::to_string(info.param.level) +
                                    info.param.lead;
                         });

TEST(Flip, ACarLaidOnItsSideIsRightedAndDrivesOn) {
    CarWorld w;
    CarPlayer* p = w.Player(Row(), Vec3(2, 0.2f, 0));
    w.Run(0.5f);
    const auto layOnSide = [&] {
        p->GetTransform().SetPositionAndRotation(Vec3(2, 1.0f, p->Position().z),
                                                 engine::math::AngleAxis(90.0f, Vec3(0, 0, 1)));
        p->Rigid()->SetVelocity(Vec3(0.0f));
    };
    layOnSide();
    p->ForceFlip();
    EXPECT_LT(Tilt(*p), 0.01f);
    layOnSide();
    w.engine.RunFrames(1);  // stopped and over 70 degrees: the car rights itself
    EXPECT_LT(Tilt(*p), 1.0f);
    w.Run(1.0f);
    EXPECT_LT(Tilt(*p), 5.0f);
    const float z = p->Position().z;
    w.Run(1.0f);
    EXPECT_GT(p->Position().z, z + 1.0f);  // back on its wheels and driving
}

// Nothing else ends a race that a crash left crawling along the verge: after
// five seconds off the asphalt, or slow with nothing close ahead, the car is
// put back into its lane. Waiting behind a standing car is not being stuck.
TEST(Stuck, ACarPinnedAgainstTheRailIsRightedIntoItsLaneAfterFiveSeconds) {
    CarWorld w;
    engine::GameObject* rail = engine::GameObject::Create("Rail");
    rail->GetTransform().SetPosition(Vec3(-8.0f, 0.5f, 100.0f));
    rail->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.4f, 1.0f, 400.0f));
    CarPlayer* p = w.Player(Row(), Vec3(-6.0f, 0.2f, 100.0f));
    p->GetTransform().SetRotation(engine::math::AngleAxis(-80.0f, Vec3(0, 1, 0)));  // nose into the rail
    w.Run(4.5f);
    EXPECT_LT(p->Position().x, -CarPlayer::ROAD_EDGE_X);
    EXPECT_GT(p->StuckTime(), 4.0f);
    w.Run(1.0f);
    EXPECT_NEAR(p->Position().x, 2.0f, 0.3f);
    EXPECT_LT(std::abs(p->SignedAngle()), 2.0f);
    const float z = p->Position().z;
    w.Run(3.0f);
    EXPECT_GT(p->Position().z, z + 10.0f);  // and drives on
    EXPECT_TRUE(InLane(*p, 2.0f)) << "x " << p->Position().x << " yaw " << p->SignedAngle();
}

TEST(Stuck, ACarWaitingBehindAStandingCarIsLeftAlone) {
    CarWorld w;
    CarPlayer* p = w.Player(Row(), Vec3(2, 0.2f, 0));
    w.Traffic(Vec3(2, 0.1f, 80), 0.0f)->Rigid()->SetKinematic(true);  // it cannot be pushed along
    w.Run(25.0f);
    ASSERT_LT(p->Speed(), CarPlayer::STUCK_SPEED);
    EXPECT_FLOAT_EQ(p->StuckTime(), 0.0f);
    EXPECT_GT(p->Position().z, 60.0f);  // where it stopped, not moved back
    EXPECT_LT(p->Position().z, 76.0f);
}
