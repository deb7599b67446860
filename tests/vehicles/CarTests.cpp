// The car model: lanes, list searches, lane choice, health, wheels, detail
// levels, lights and sounds.
#include <gtest/gtest.h>

#include "foundation/SoundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "progression/SetModel.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarWorld.h"

using namespace vehicles_test;
using engine::Vec3;

namespace {

// Checks the car model in two ways. Lane, search and damage tests put bare cars on the road at x =
// 2 and x = -2, where the roster is kept in order of z and a car's ZIndex is its place in it.
// Wheel, detail, light and sound tests build a car from the car02 template instead, because they
// need its real parts. Lane choice is a table of cases run through the same fixture.
struct CarModel : ::testing::Test {
    CarWorld w;
};

}  // namespace

TEST_F(CarModel, DownCarDrivesTheOncomingLaneFacingMinusZ) {
    auto* car = w.Bare<CruiseCar>(Vec3(-2, 0.1f, 80), DriveDirection::Down);
    EXPECT_EQ(car->DrivingLine, DrivingLineType::Left);
    EXPECT_FLOAT_EQ(car->LineX(), -2.0f);
    EXPECT_NEAR(car->GetTransform().Forward().z, -1.0f, 1e-5f);
    // Facing backwards can read as 180 or -180, so only the size of the angle is compared.
    EXPECT_NEAR(std::abs(car->SignedAngle()), 180.0f, 1e-3f);
}

TEST_F(CarModel, ListSearchesStopAtTheEndsOfTheRoster) {
    auto* back = w.Bare<CruiseCar>(Vec3(2, 0, 0));
    auto* front = w.Bare<CruiseCar>(Vec3(2, 0, 30));
    EXPECT_EQ(back->FindForwardCarByLine(DrivingLineType::Right), front);
    EXPECT_EQ(front->FindForwardCarByLine(DrivingLineType::Right), nullptr);  // last in the list
    // An index of -1 marks a car without a place in the roster; the search then finds nothing,
    // though a car still stands ahead.
    back->ZIndex = -1;
    EXPECT_EQ(back->FindForwardCarByLine(DrivingLineType::Right), nullptr);
}

// With the car at 20 pulling over, the searches by lane and for Up cars go on to the one at 40.
// FindForwardCar still reports the one at 20, as it is the nearest obstacle whatever it is doing.
TEST_F(CarModel, SearchesSkipPullingOverCarsExceptFindForwardCar) {
    auto* me = w.Bare<CruiseCar>(Vec3(2, 0, 0));
    auto* pulling = w.Bare<CruiseCar>(Vec3(2, 0, 20));
    auto* next = w.Bare<CruiseCar>(Vec3(2, 0, 40));
    pulling->PullOver();
    EXPECT_EQ(me->FindForwardCarByLine(DrivingLineType::Right), next);
    EXPECT_EQ(me->FindForwardUpCar(), next);
    EXPECT_EQ(me->FindForwardCar(), pulling);
    EXPECT_FALSE(pulling->PullOver());  // only once
}

// By z the roster is 10, 50, 90. For the Down car at 50 the way ahead leads to lower indices, so
// it meets the car at 10.
TEST_F(CarModel, ForwardUpCarIsNoneForADownCarAndForwardCarLooksDownTheList) {
    auto* behind = w.Bare<CruiseCar>(Vec3(-2, 0, 10), DriveDirection::Down);
    auto* down = w.Bare<CruiseCar>(Vec3(-2, 0, 50), DriveDirection::Down);
    w.Bare<CruiseCar>(Vec3(2, 0, 90));  // own lane, ahead in z
    EXPECT_EQ(down->FindForwardUpCar(), nullptr);
    EXPECT_EQ(down->FindForwardCar(), behind);  // ahead of a Down car is lower z
    // This search goes towards higher z whichever way the caller drives: beyond 50 there is only
    // an Up car, while from 10 it finds the Down car at 50.
    EXPECT_EQ(down->FindNearstDownCar(), nullptr);
    EXPECT_EQ(behind->FindNearstDownCar(), down);
}

// The autopilot's lane choice: (own lane, left car z, right car z, own speed, right car speed) -> lane.
struct LineCase {
    const char* name;
    DrivingLineType in;
    // The deciding car stands at z = 0, so both positions are also distances ahead of it. Cars in
    // the left lane are oncoming, those in the right lane drive the same way.
    float leftZ;  // < 0: no car in that lane
    float rightZ;
    float v;
    float rightSpeed;
    DrivingLineType expected;
};

class FindOptimalLine : public CarModel, public ::testing::WithParamInterface<LineCase> {};

TEST_P(FindOptimalLine, ChoosesTheLane) {
    const LineCase& c = GetParam();
    auto* me = w.Bare<CruiseCar>(Vec3(c.in == DrivingLineType::Left ? -2.0f : 2.0f, 0, 0), DriveDirection::Up, c.v);
    // Set by hand, so the choice starts from the lane of the case and not from the one given at
    // spawning.
    me->DrivingLine = c.in;
    if (c.leftZ >= 0.0f) w.Bare<CruiseCar>(Vec3(-2, 0, c.leftZ), DriveDirection::Down);
    if (c.rightZ >= 0.0f) w.Bare<CruiseCar>(Vec3(2, 0, c.rightZ), DriveDirection::Up, c.rightSpeed);
    EXPECT_EQ(me->FindOptimalLine(), c.expected) << c.name;
}

using enum DrivingLineType;
// A lane change needs a reason and room. A car 101 ahead is too far to matter, one 50 ahead with
// the left lane empty is passed. With both lanes taken, the gap between the two cars counts: 70 -
// 45 = 25 is under 30 and refused, 150 - 20 = 130 is enough. 80 - 45 = 35 clears the 30, but at 20
// against 15 the car gains only 5 a second and stays.
INSTANTIATE_TEST_SUITE_P(Cases, FindOptimalLine,
                         ::testing::Values(LineCase{"right: nothing ahead", Right, -1, -1, 40, 0, Right},
                                           LineCase{"right: only an oncoming car", Right, 60, -1, 40, 0, Right},
                                           LineCase{"right: own-lane car 101 ahead", Right, -1, 101, 40, 0, Right},
                                           LineCase{"right: car 50 ahead, left empty", Right, -1, 50, 40, 0, Left},
                                           LineCase{"right: oncoming closer than 40", Right, 39, 20, 40, 0, Right},
                                           LineCase{"right: gap under 30", Right, 70, 45, 40, 0, Right},
                                           LineCase{"right: room to pass", Right, 150, 20, 40, 10, Left},
                                           LineCase{"right: not enough room at low speed", Right, 80, 45, 20, 15, Right},
                                           LineCase{"left: nothing ahead", Left, -1, 30, 40, 0, Left},
                                           LineCase{"left: first oncoming 201 ahead", Left, 201, 30, 40, 0, Left},
                                           LineCase{"left: oncoming too close", Left, 10, -1, 40, 0, Right},
                                           LineCase{"left: own lane free", Left, 100, -1, 40, 0, Right},
                                           LineCase{"left: oncoming just past the car", Left, 30, 25, 40, 0, Right},
                                           LineCase{"left: keep passing", Left, 150, 10, 40, 10, Left}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Full health is 10000, so 4000 and then 6000 land exactly on zero. Refused damage, whether zero,
// negative or after scrapping, raises no event, which keeps the count at 2.
TEST_F(CarModel, DamageScrapsAtZeroAndIsRefusedAfterwards) {
    auto* car = w.Bare<CruiseCar>(Vec3(2, 0, 0));
    int raised = 0;
    auto connection = car->OnDamage.Subscribe([&] { ++raised; });
    EXPECT_FALSE(car->TakeDamage(0.0f));
    EXPECT_FALSE(car->TakeDamage(-5.0f));
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(car->TakeDamage(4000.0f));
    EXPECT_FALSE(car->Scrapped());
    EXPECT_TRUE(car->TakeDamage(6000.0f));  // exactly to 0
    EXPECT_TRUE(car->Scrapped());
    EXPECT_FALSE(car->TakeDamage(100.0f));
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(car->Health(), 0.0f);
}

// The roster shrinks and is renumbered within the call, before any frame runs: the car at z = 10
// moves from index 1 to 0. Neither the second call nor the next frame may remove anything more.
TEST_F(CarModel, DestroyAsksTheRaceOnceAndTheCarLeavesTheRoster) {
    auto* car = w.Bare<CruiseCar>(Vec3(2, 0, 0));
    w.Bare<CruiseCar>(Vec3(2, 0, 10));
    car->Destroy();
    car->Destroy();
    EXPECT_EQ(w.game->AllCars().size(), 1u);
    EXPECT_EQ(w.game->AllCars()[0]->ZIndex, 0);
    w.engine.RunFrames(1);
    EXPECT_EQ(w.game->AllCars().size(), 1u);
}

// In this template the front axle steers and the rear one is driven. Steer reaches only the front
// wheels, and torque and brake only the rear ones.
TEST_F(CarModel, WheelsGetSteerTorqueAndBrakeByAxleAndOnlyLeftWheelsChangeFriction) {
    engine::GameObject* object = engine::GameObject::Instantiate(*CarWorld::Template("car02"));
    auto* car = object->AddComponent<CruiseCar>();
    car->Init(w.game, Vec3(2, 0.1f, 0), DriveDirection::Up);
    car->UpdateSteer(7.0f);
    car->UpdateMotorTorque(900.0f);
    car->UpdateBrake(50.0f);
    const auto& axles = car->Config()->axleInfos;
    // Stops the test before axles[0] and axles[1] are read if the template has another number of
    // axles.
    ASSERT_EQ(axles.size(), 2u);
    const AxleInfo& front = axles[0];
    const AxleInfo& rear = axles[1];
    EXPECT_FLOAT_EQ(front.rightCollider->SteerAngle(), 7.0f);
    EXPECT_FLOAT_EQ(rear.leftCollider->SteerAngle(), 0.0f);
    EXPECT_FLOAT_EQ(rear.rightCollider->MotorTorque(), 900.0f);
    EXPECT_FLOAT_EQ(front.leftCollider->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(rear.leftCollider->BrakeTorque(), 50.0f);
    EXPECT_FLOAT_EQ(front.leftCollider->BrakeTorque(), 0.0f);  // non-driven axles are never braked

    // Read before the friction calls, so the right wheel can be compared with its own earlier
    // value.
    const float rightStiffness = front.rightCollider->SidewaysFriction().stiffness;
    car->UpdateSidewaysFriction(0.0f);
    car->UpdateForwardFriction(0.25f);
    for (const AxleInfo& axle : axles) {
        EXPECT_FLOAT_EQ(axle.leftCollider->SidewaysFriction().stiffness, 0.0f);
        EXPECT_FLOAT_EQ(axle.leftCollider->ForwardFriction().stiffness, 0.25f);
    }
    EXPECT_FLOAT_EQ(front.rightCollider->SidewaysFriction().stiffness, rightStiffness);
    EXPECT_NE(rear.rightCollider->ForwardFriction().stiffness, 0.25f);
}

TEST_F(CarModel, DetailLevelsSwitchShadowAndTriggers) {
    engine::GameObject* object = engine::GameObject::Instantiate(*CarWorld::Template("car02"));
    auto* car = object->AddComponent<CruiseCar>();
    engine::GameObject* shadow = object->FindChild("Shadow");
    engine::GameObject* triggers = object->FindChild("Triggers");
    struct Level {
        int level;
        bool shadow;
        bool triggers;
    };
    // The levels that bring parts back, 0 and 7, come last, after the others have switched them
    // off, so they must really turn them on. Levels outside the range follow two rules: -1 acts
    // like 2 and 3, and 7 acts like 0.
    for (const Level& l : {Level{1, true, false}, Level{2, false, false}, Level{3, false, false}, Level{-1, false, false},
                           Level{0, true, true}, Level{7, true, true}}) {
        car->SetDetailLevel(l.level);
        EXPECT_EQ(shadow->ActiveSelf(), l.shadow) << "level " << l.level;
        EXPECT_EQ(triggers->ActiveSelf(), l.triggers) << "level " << l.level;
    }
}

TEST_F(CarModel, HeadLightFlashGoesOffAndOnEightTimesAndIsNotRestarted) {
    engine::GameObject* object = engine::GameObject::Instantiate(*CarWorld::Template("car02"));
    auto* car = object->AddComponent<CruiseCar>();
    engine::GameObject* lights = object->FindChild("HeadLightsFake");
    std::vector<bool> seen;
    car->FlashHeadLights();
    // The lights go off within the call itself, so the first entry is recorded before any frame
    // has run.
    seen.push_back(lights->ActiveSelf());
    bool restarted = false;
    // The limit of 120 frames, 2 s at 60 a second, ends the loop even if the flashing does not
    // stop.
    for (int frame = 1; frame <= 120 && car->Flashing(); ++frame) {
        w.engine.RunFrames(1);
        if (frame == 30) {
            // This comes 0.5 s in. A restart here would need another 1.6 s and end at about 2.1 s,
            // past both the frame limit and the upper time bound of about 1.73 s.
            car->FlashHeadLights();  // while running: ignored
            restarted = !lights->ActiveSelf() && seen.size() == 1;
        }
        // Only changes are recorded, so the list holds the order of the switches and not one entry
        // per frame.
        if (seen.back() != lights->ActiveSelf()) seen.push_back(lights->ActiveSelf());
    }
    EXPECT_FALSE(restarted);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true, false, true}));
    EXPECT_FALSE(car->Flashing());
    // Eight waits of 0.2 s, each resumed on the first frame after it ran out.
    EXPECT_GE(engine::Time::TimeSinceStart(), 1.6f - 1e-3f);
    EXPECT_LT(engine::Time::TimeSinceStart(), 1.6f + 8.0f / 60.0f);
}

// The limits belong to the quieter side: exactly 1 is still silent, exactly 30 still idle and
// exactly 60 still low. The speeds rise from case to case on one car, so each step over a limit
// also checks the switch from the sound before.
TEST_F(CarModel, RollingSoundFollowsTheSpeedThresholds) {
    engine::GameObject* object = engine::GameObject::Instantiate(*CarWorld::Template("car02"));
    auto* car = object->AddComponent<CruiseCar>();
    car->Init(w.game, Vec3(2, 0.1f, 0), DriveDirection::Up);
    const CarConfig& config = *car->Config();
    struct Case {
        float speed;
        const engine::AudioSource* expected;
    };
    for (const Case& c : {Case{0.5f, nullptr}, Case{1.0f, nullptr}, Case{1.5f, config.RunningSoundIdle.Get()},
                          Case{30.0f, config.RunningSoundIdle.Get()}, Case{30.5f, config.RunningSoundLow.Get()},
                          Case{60.0f, config.RunningSoundLow.Get()}, Case{60.5f, config.RunningSoundHigh.Get()}}) {
        CarWorld::SetSpeed(car, c.speed);
        car->PlayRunningSound();
        EXPECT_EQ(car->RunningSound(), c.expected) << "speed " << c.speed;
    }
    SoundManager::Instance()->SetSound(false);  // sound off: nothing changes
    // A speed of 10 would call for the idle sound, so finding the high one still set shows that
    // the call left everything alone.
    CarWorld::SetSpeed(car, 10.0f);
    car->PlayRunningSound();
    EXPECT_EQ(car->RunningSound(), config.RunningSoundHigh.Get());
    // Switched back on because the setting lives in the shared manager, not in this car.
    SoundManager::Instance()->SetSound(true);
    car->StopRunningSound();
    EXPECT_EQ(car->RunningSound(), nullptr);
}
