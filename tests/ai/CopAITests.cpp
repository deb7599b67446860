// The police AI's decisions on wheel-less blocks: positions and speeds are
// set per case, one decision is taken, and the brake, motor torque, lane and
// queued actions are read back. The chase itself is started the real way
// (the player passes the police block) before each case.
#include <gtest/gtest.h>

#include "ai/CopAI.h"
#include "ai/CopDriveToBackAction.h"
#include "ai/CopDrivingAction.h"
#include "vehicles/CarCopWorld.h"

using namespace cop_test;
using engine::Vec3;

namespace {

constexpr float FULL = 20000.0f;

struct Chase : ::testing::Test {
    CarWorld w;
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 10));
    CarCop* cop = Block<CarCop>(w, Vec3(2, 0.5f, 0), p);
    std::unique_ptr<CopAI> ai;

    Chase() {
        w.Run(1.0f);  // the player is past it: the chase has begun
        EXPECT_TRUE(cop->Chasing());
        ai = std::make_unique<CopAI>(cop);
    }

    // The police car at z with speed v in `lane`; the player `gap` ahead of it at speed ps.
    void Set(float v, float gap, float ps, DrivingLineType lane = DrivingLineType::Right) {
        Place(cop, Vec3(lane == DrivingLineType::Left ? -2.0f : 2.0f, 0.5f, 0.0f), v);
        cop->DriveToLine(lane);
        cop->OnPhysicsStep();  // a block already on the line: the lane change ends at once
        Place(p, Vec3(2, 0.5f, gap), ps);
    }
    Car* Traffic(float x, float z, float speed, DrivingLineType lane = DrivingLineType::Right) {
        auto* car = Block<CruiseCar>(w, Vec3(x, 0.5f, z));
        car->DrivingLine = lane;
        Place(car, Vec3(x, 0.5f, z), speed);
        return car;
    }
    void Decide() {
        w.game->SortCars();
        w.game->UpdateCarsZIndex();
        ai->Update();
    }
};

}  // namespace

TEST(CopBeforeTheChase, DecidesNothing) {
    CarWorld w;
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 0));
    CarCop* cop = Block<CarCop>(w, Vec3(2, 0.5f, 50), p);
    CopAI ai(cop);
    ai.Update();
    EXPECT_EQ(cop->BrakeTorque(), CarCop::PARKED_BRAKE);
    EXPECT_EQ(cop->MotorTorque(), 0.0f);
}

struct DropCase {
    const char* name;
    float gap;  // player z minus police z
    float v;
    float playerSpeed;
    float brake;
    float motor;
};

class DropBack : public Chase, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropBack, AheadOfThePlayerItBrakesCrawlsAndAsksOnceForTheRoadside) {
    const DropCase c = GetParam();
    Set(c.v, c.gap, c.playerSpeed);
    Decide();
    Decide();
    EXPECT_EQ(cop->BrakeTorque(), c.brake);
    EXPECT_EQ(cop->MotorTorque(), c.motor);
    EXPECT_TRUE(ai->DriveToBackMode());
    EXPECT_GE(ai->DriveToBackDistance(), 20.0f);
    EXPECT_LE(ai->DriveToBackDistance(), 50.0f);
    EXPECT_EQ(CountActions<CopDriveToBackAction>(*cop), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropBack,
    ::testing::Values(DropCase{"SixtyAheadSlow", -60, 3, 20, 100000, 3000},
                      DropCase{"SixtyAheadAtFifteen", -60, 15, 20, 100000, 3000},
                      DropCase{"SixtyAheadAboveThePlayerLessFive", -60, 15.5f, 20, 100000, 0},
                      DropCase{"TenAheadAtEight", -10, 8, 20, 0, 3000},
                      DropCase{"TenAheadAboveEight", -10, 9, 20, 100000, 3000},
                      DropCase{"PlayerStoppedCrawlAtTwo", -10, 2, 0, 0, 3000},
                      DropCase{"PlayerStoppedAboveTwo", -10, 2.5f, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chase, GotAheadItDropsBackUntilThePlayerLeadsByTheDrawnDistance) {
    Set(10, -60, 20);
    Decide();
    const float distance = ai->DriveToBackDistance();
    Place(p, Vec3(2, 0.5f, distance - 0.5f), 20);
    Decide();
    EXPECT_TRUE(ai->DriveToBackMode());
    EXPECT_EQ(ai->DriveToBackDistance(), distance);  // drawn once per drop-back
    Place(p, Vec3(2, 0.5f, distance + 0.5f), 20);
    Decide();
    EXPECT_FALSE(ai->DriveToBackMode());
    EXPECT_FALSE(cop->DrivingToBack());
    EXPECT_EQ(CountActions<CopDriveToBackAction>(*cop), 0);
    EXPECT_EQ(CountActions<CopDrivingAction>(*cop), 1);
}

TEST_F(Chase, AfterARamItDropsBackUntilThePlayerLeadsByThirtyToAHundred) {
    Set(20, 10, 20);
    cop->OneDashDone = true;
    Decide();
    EXPECT_FALSE(cop->OneDashDone);
    ASSERT_TRUE(ai->DriveToBackMode());
    const float distance = ai->DriveToBackDistance();
    EXPECT_GE(distance, 30.0f);
    EXPECT_LE(distance, 100.0f);
    EXPECT_EQ(cop->BrakeTorque(), 0.0f);  // behind the player: no brake, just no power
    EXPECT_EQ(cop->MotorTorque(), 0.0f);
    EXPECT_EQ(CountActions<CopDriveToBackAction>(*cop), 0);  // it stays in its lane
    Place(p, Vec3(2, 0.5f, distance - 0.5f), 20);
    Decide();
    EXPECT_TRUE(ai->DriveToBackMode());
    Place(p, Vec3(2, 0.5f, distance + 0.5f), 20);
    Decide();
    EXPECT_FALSE(ai->DriveToBackMode());
    Decide();
    EXPECT_GT(cop->MotorTorque(), 0.0f);  // chasing again
}

struct FollowCase {
    const char* name;
    DrivingLineType lane;
    float gap;  // the car ahead in the own lane
    float aheadSpeed;
    float v;
    float brake;
    float motor;
};

class Following : public Chase, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Following, BehindTrafficInTheOwnLaneItSlowsByDistanceBand) {
    const FollowCase c = GetParam();
    Set(c.v, 200, 20, c.lane);
    Traffic(2, c.gap, c.aheadSpeed);
    // In the own lane an oncoming car close ahead keeps it from pulling out to overtake.
    if (c.lane == DrivingLineType::Right) Traffic(-2, 20, 10, DrivingLineType::Left);
    cop->UpdateMotorTorque(FULL);  // no easing in of the engine
    Decide();
    EXPECT_EQ(cop->DrivingLine, c.lane);
    EXPECT_FLOAT_EQ(cop->BrakeTorque(), c.brake);
    EXPECT_FLOAT_EQ(cop->MotorTorque(), c.motor);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, Following,
    ::testing::Values(FollowCase{"FiveAheadSevenSlower", DrivingLineType::Right, 5, 10, 17, 1000000, 0},
                      FollowCase{"FiveAheadThreeSlower", DrivingLineType::Right, 5, 10, 13, 10000, 0},
                      // target 0.9 of its speed: 9 is not above it
                      FollowCase{"FiveAheadNotFaster", DrivingLineType::Right, 5, 10, 9, 0, FULL * 0.05f},
                      FollowCase{"EightAheadFiveSlower", DrivingLineType::Right, 8, 10, 15, 1010, 0},
                      FollowCase{"EightAheadSameSpeed", DrivingLineType::Right, 8, 10, 10, 0, FULL * 0.01f},
                      FollowCase{"TwentyAheadTenSlower", DrivingLineType::Right, 20, 10, 20, 1020, 0},
                      FollowCase{"TwentyAheadTwoSlower", DrivingLineType::Right, 20, 10, 12, 0, FULL * 0.6f},
                      FollowCase{"FortyAhead", DrivingLineType::Right, 40, 10, 20, 0, FULL},
                      FollowCase{"OncomingLaneNeverSlows", DrivingLineType::Left, 5, 10, 17, 0, FULL}),
    [](const auto& info) { return std::string(info.param.name); });

struct PowerCase {
    const char* name;
    float v;
    float torqueBefore;
    float motor;
};

class Power : public Chase, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(Power, FullPowerUpToMaxSpeedEasedIn) {
    const PowerCase c = GetParam();
    Set(c.v, 20, 20);
    cop->UpdateMotorTorque(c.torqueBefore);
    Decide();
    EXPECT_FLOAT_EQ(cop->MotorTorque(), c.motor);
    EXPECT_EQ(cop->BrakeTorque(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Power,
                         ::testing::Values(PowerCase{"BelowMaxSpeed", 49, FULL, FULL},
                                           PowerCase{"AboveMaxSpeed", 50.5f, FULL, 0},
                                           PowerCase{"FarAboveMaxSpeed", 70, FULL, 0},
                                           PowerCase{"EasedInFromZero", 20, 0, FULL * 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Chase, ThePlayerNextInTheOwnLanePullsItBackAtOnceOtherChoicesWaitElevenFrames) {
    Set(20, 200, 20);
    Car* slow = Traffic(2, 30, 10);
    Decide();  // a slow car ahead and a free oncoming lane: out to overtake
    ASSERT_EQ(cop->DrivingLine, DrivingLineType::Left);

    // A car close ahead in the oncoming lane calls it back, but only once the latch is off.
    Traffic(-2, 5, 10, DrivingLineType::Left);
    for (int frame = 2; frame <= 11; ++frame) {
        Decide();
        ASSERT_EQ(cop->DrivingLine, DrivingLineType::Left) << frame;
    }
    Decide();
    EXPECT_EQ(cop->DrivingLine, DrivingLineType::Right);

    // Latched again, in the oncoming lane, with the player now the next car in the own lane.
    cop->DriveToLeft();
    Place(p, Vec3(2, 0.5f, 15), 20);
    Place(slow, Vec3(2, 0.5f, 30), 10);
    Decide();
    EXPECT_EQ(cop->DrivingLine, DrivingLineType::Right);
}

TEST(CopFinish, WhenThePlayerFinishesItBrakesFallsSilentAndStops) {
    CarWorld w;
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 10));
    CarCop* cop = Police(w, p, Vec3(2, 0.1f, 0));
    w.Run(1.0f);
    ASSERT_TRUE(cop->Chasing());
    CopAI ai(cop);
    cop->TurnSpecialSoundOn();
    w.game->SetEndPositionZ(p->Position().z - 1.0f);
    p->OnUpdate();
    ASSERT_TRUE(p->Reached());
    ai.Update();
    EXPECT_TRUE(ai.Reached());
    EXPECT_EQ(cop->BrakeTorque(), CopAI::FINISH_BRAKE);
    EXPECT_EQ(cop->MotorTorque(), 0.0f);
    EXPECT_FALSE(cop->Config()->SpecialSound->IsPlaying());
    EXPECT_TRUE(cop->Config()->CopEndSound->IsPlaying());
    cop->UpdateMotorTorque(5000.0f);
    ai.Update();
    EXPECT_EQ(cop->MotorTorque(), 5000.0f);  // inert for good
}
