// The player's autopilot on a stub car (no wheels, physics not stepped): the
// speed and the car ahead are set per case, the applied torques and brake read
// back. And the player actions' hand-overs.
#include <gtest/gtest.h>

#include "ai/PlayerAI.h"
#include "ai/PlayerAdjustAction.h"
#include "ai/PlayerChangeLaneAction.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/CarWorld.h"

using namespace vehicles_test;
using engine::Vec3;

namespace {

constexpr float NONE = -1.0f;
constexpr float FULL = 2500.0f;  // the stub row's MaxMotorTorque

struct BandCase {
    const char* name;
    float gap;  // NONE: no car ahead
    float aheadSpeed;
    float v;
    float motor;
    float real;
    float brake;
    bool latched;
};

struct Autopilot : ::testing::Test {
    CarWorld w;
    CarPlayer* p = w.Bare<CarPlayer>(Vec3(2, 0, 0));
    CruiseCar* ahead = nullptr;
    PlayerAI ai{p};

    void Ahead(float gap, float speed) {
        if (!ahead) ahead = w.Bare<CruiseCar>(Vec3(2, 0, gap));
        ahead->GetTransform().SetPosition(Vec3(2, 0, gap));
        ahead->OnPhysicsStep();  // refresh its cached position
        CarWorld::SetSpeed(ahead, speed);
        w.game->SortCars();
        w.game->UpdateCarsZIndex();
    }
    // One frame at speed v; the engine is already at full torque, so no easing in.
    void Frame(float v) {
        CarWorld::SetSpeed(p, v);
        p->UpdatePlayerMotorTorque(1e9f, 1e9f);
        ai.Update();
    }
};

void ExpectDrive(const CarPlayer& p, const PlayerAI& ai, const BandCase& c) {
    EXPECT_NEAR(p.MotorTorque(), c.motor, 1e-3f) << c.name;
    EXPECT_NEAR(p.RealMotorTorque(), c.real, 1e-3f) << c.name;
    EXPECT_NEAR(p.BrakeTorque(), c.brake, std::max(1.0f, c.brake * 1e-5f)) << c.name;
    EXPECT_EQ(ai.Braking(), c.latched) << c.name;
}

}  // namespace

TEST_F(Autopilot, DistanceBandsSetTorqueAndBrake) {
    const BandCase cases[] = {
        {"no car ahead: cruise at 60", NONE, 0, 50, FULL, FULL, 0, false},
        {"no car ahead, over 60: coast", NONE, 0, 61, 0, FULL, 0, false},
        {"under 10, faster by more than 2: hard brake", 5, 10, 20, 0, 0, 8 * 3e8f * 1e4f, true},
        {"under 10, slower than it, low speed: 1000", 5, 10, 9.5f, 1000, 0, 0, false},
        {"low speed: at least 1000, real not raised", 5, 8, 7, 1000, 0, 0, false},
        {"exactly 10: second band, overspeed", 10, 20, 30, 0, 0, 5 * 3e5f * 1e4f, true},
        {"10 to 15, near its speed: 2000", 12, 20, 22, 2000, 2000, 0, false},
        {"15 to 30, over the target: coast", 20, 20, 40, 0, 500, 0, false},
        {"15 to 30, between T+15 and T+20: no brake, no latch", 20, 20, 44, 0, 0, 0, false},
        {"30 to 50, too fast: brake", 40, 20, 50, 0, 0, 22 * 30 * 1e4f, true},
        {"30 to 50, slow: full torque", 40, 20, 30, 0, FULL, 0, false},
        {"50 to 100, fast: coast", 70, 20, 45, 0, 0, 0, false},
        {"50 to 100, slow: full", 70, 20, 35, FULL, FULL, 0, false},
        {"100 to 200: full", 150, 20, 50, FULL, FULL, 0, false},
        {"beyond 200: full", 250, 20, 50, FULL, FULL, 0, false},
    };
    for (const BandCase& c : cases) {
        PlayerAI fresh(p);
        if (c.gap == NONE) {
            if (ahead) ahead->DrivingLine = DrivingLineType::Left;
        } else {
            Ahead(c.gap, c.aheadSpeed);
            ahead->DrivingLine = DrivingLineType::Right;
        }
        CarWorld::SetSpeed(p, c.v);
        p->UpdatePlayerMotorTorque(1e9f, 1e9f);
        fresh.Update();
        ExpectDrive(*p, fresh, c);
    }
}

TEST_F(Autopilot, BrakingLatchHoldsTheStoredBrakeUntilReleased) {
    Ahead(5, 10);
    Frame(20);  // (20 - 10 - 2) x 300000000 stored, latch set
    EXPECT_TRUE(ai.Braking());
    Frame(11);  // no overspeed brake any more, but the latch reapplies the stored one
    EXPECT_NEAR(p->BrakeTorque(), 8 * 3e8f * 1e4f, 8 * 3e8f * 1e4f * 1e-5f);
    EXPECT_FLOAT_EQ(p->MotorTorque(), 0.0f);
    Ahead(12, 20);
    Frame(19);  // release rule A: under T - 2 = 20
    EXPECT_FALSE(ai.Braking());
    EXPECT_FLOAT_EQ(p->BrakeTorque(), 0.0f);

    Ahead(40, 20);
    Frame(50);  // latch set in the 30 to 50 band
    ASSERT_TRUE(ai.Braking());
    Frame(27);  // release rule B: under T = 28 gives 3000
    EXPECT_FALSE(ai.Braking());
    EXPECT_FLOAT_EQ(p->MotorTorque(), 3000.0f);

    Ahead(5, 0);
    Frame(20);
    ASSERT_TRUE(ai.Braking());
    Ahead(150, 0);
    Frame(50);  // the band from 100 to 200 clears it
    EXPECT_FALSE(ai.Braking());
}

// Between T + 15 and T + 20 the band from 15 to 30 computes a brake of 0 or
// less; a latch that is already holding must keep its brake through there,
// or a car closing fast on slow traffic coasts into it.
TEST_F(Autopilot, ALatchedBrakeHoldsThroughTheBandsNonPositiveOverspeed) {
    Ahead(20, 10);
    Frame(40);  // T = 13: (40 - 13 - 20) x 1000 stored, latch set
    ASSERT_TRUE(ai.Braking());
    const float held = p->BrakeTorque();
    EXPECT_NEAR(held, 7 * 1000 * 1e4f, 1.0f);
    Frame(31);  // between T + 15 and T + 20: the computed brake is negative
    EXPECT_TRUE(ai.Braking());
    EXPECT_NEAR(p->BrakeTorque(), held, 1.0f);
    EXPECT_FLOAT_EQ(p->MotorTorque(), 0.0f);
    Frame(10.5f);  // release rule A: under T - 2
    EXPECT_FALSE(ai.Braking());
}

TEST_F(Autopilot, NoSpeedKeepingInTheOncomingLane) {
    auto* oncoming = w.Bare<CruiseCar>(Vec3(-2, 0, 5), DriveDirection::Down, 20);
    (void)oncoming;
    p->DrivingLine = DrivingLineType::Left;
    Frame(50);
    EXPECT_FLOAT_EQ(p->MotorTorque(), FULL);
    EXPECT_FLOAT_EQ(p->BrakeTorque(), 0.0f);
}

TEST_F(Autopilot, TheEngineEasesInButNeverEasesDown) {
    p->UpdatePlayerMotorTorque(0.0f, 0.0f);
    CarWorld::SetSpeed(p, 20);
    ai.Update();
    EXPECT_NEAR(p->MotorTorque(), FULL * 0.03f, 1e-3f);
}

TEST_F(Autopilot, AtTheRoadsEndBrakesAddsDragAndStops) {
    w.game->SetEndPositionZ(-1.0f);
    p->OnCarUpdate();
    ASSERT_TRUE(p->Reached());
    Frame(30);
    EXPECT_FLOAT_EQ(p->BrakeTorque(), PlayerAI::FINISH_BRAKE);
    EXPECT_FLOAT_EQ(p->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(p->Rigid()->Drag(), PlayerAI::FINISH_DRAG);
    p->UpdateBrake(0.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(p->BrakeTorque(), 0.0f);  // inert from then on
}

TEST_F(Autopilot, ChoosesALaneAtMostEvery21Frames) {
    p->IsAiDriving = true;
    Ahead(50, 0);  // own lane blocked, oncoming lane empty: the choice is Left
    std::vector<int> choices;
    for (int frame = 1; frame <= 43; ++frame) {
        p->DrivingLine = DrivingLineType::Right;
        CarWorld::SetSpeed(p, 30);
        ai.Update();
        if (p->DrivingLine == DrivingLineType::Left) choices.push_back(frame);
    }
    EXPECT_EQ(choices, (std::vector<int>{1, 22, 43}));
}

TEST_F(Autopilot, TheChangeLaneActionReportsThePullOverTag) {
    p->DriveToLeft();
    const ActionPtr change = p->GetActionByType("NpcPullOverAction");
    ASSERT_NE(change, nullptr);
    EXPECT_NE(dynamic_cast<PlayerChangeLaneAction*>(change.get()), nullptr);
}

TEST_F(Autopilot, LaneChangeThatOvershootsStartsAgainOtherwiseHandsOverToAdjust) {
    for (const float endX : {-2.7f, -2.3f}) {
        p->GetTransform().SetPositionAndRotation(Vec3(2, 0, 0), engine::Quat(1, 0, 0, 0));
        p->DriveToLeft();
        PlayerChangeLaneAction change(p);
        change.Prepare();
        EXPECT_EQ(change.hDirection, -1);
        p->CancelAllActions();
        p->GetActionMgr()->Update();
        p->GetTransform().SetPosition(Vec3(endX, 0, 0));
        change.Update();
        EXPECT_TRUE(change.Finished());
        ASSERT_EQ(p->GetActionMgr()->Size(), 1);
        const std::string next = p->GetActionMgr()->GetActions().front()->Type();
        EXPECT_EQ(next, endX < -2.5f ? "NpcPullOverAction" : "PlayerAdjustAction") << endX;
        p->CancelAllActions();
        p->GetActionMgr()->Update();
    }
}

TEST_F(Autopilot, AdjustFinishesAtOnceWhenAlreadyDriftingTowardsTheCentreLine) {
    p->Rigid()->SetVelocity(Vec3(-1.0f, 0.0f, 30.0f));
    PlayerAdjustAction adjust(p);
    adjust.Prepare();
    p->CancelAllActions();
    p->GetActionMgr()->Update();
    adjust.Update();
    EXPECT_TRUE(adjust.Finished());
    ASSERT_EQ(p->GetActionMgr()->Size(), 1);
    EXPECT_EQ(p->GetActionMgr()->GetActions().front()->Type(), "PlayerDrivingAction");
}
