// The police car: parked at the roadside, its lights and start call as the
// player comes near, the delayed chase start and the siren after the call,
// drop-back requests, and what its contacts mean.
#include <gtest/gtest.h>

#include "ai/CopChangeLaneAction.h"
#include "ai/CopDriveToBackAction.h"
#include "ai/CopDrivingAction.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Random.h"
#include "vehicles/CarCopWorld.h"

using namespace cop_test;
using engine::Vec3;

namespace {

bool LightsOn(const CarCop& cop) { return cop.Config()->SpecialLights->ActiveSelf(); }
bool SirenOn(const CarCop& cop) { return cop.Config()->SpecialSound->IsPlaying(); }

}  // namespace

TEST(CopParked, TurnedTowardsTheRoadWithItsBrakesOnAndLightsOffItStaysPut) {
    CarWorld w;
    CarPlayer* p = w.Player();
    CarCop* cop = Police(w, p);
    EXPECT_TRUE(cop->Object().CompareTag(GameConsts::TAG_COP));
    EXPECT_EQ(cop->MaxSpeed, 50.0f);
    EXPECT_EQ(cop->MaxMotorTorque, 20000.0f);
    EXPECT_NEAR(cop->SignedAngle(), 30.0f, 0.01f);
    // Turned 30 degrees from straight up the road, its forward x is sin 30 = 0.5, and the positive
    // sign points from x = -6 towards the lanes.
    EXPECT_GT(cop->GetTransform().Forward().x, 0.4f);  // at x = -6 it faces the road
    EXPECT_EQ(cop->BrakeTorque(), 10000.0f);
    EXPECT_FALSE(LightsOn(*cop));
    w.Run(2.0f);
    EXPECT_NEAR(cop->Position().x, -6.0f, 0.1f);
    EXPECT_NEAR(cop->Position().z, 100.0f, 0.1f);
    // LineX is the lane it is meant for, not where it stands: 2 is the right lane, while the car
    // is still at x = -6.
    EXPECT_EQ(cop->LineX(), 2.0f);
    EXPECT_FALSE(cop->Chasing());
}

// A parked police car and a player block that the tests move by hand. Members are built in the
// order declared, so the world must stay first and the player must come before the police car that
// takes it as its target.
struct ChaseStart : ::testing::Test {
    CarWorld w;
    engine::AudioModule* audio = w.engine.AddModule<engine::AudioModule>(true);  // sounds end on game time
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 0));
    CarCop* cop = Police(w, p);

    // Keeps the player's x and stops it at the given z, then runs one frame so that the police car
    // can react to the new distance.
    void PlayerAt(float z) {
        Place(p, Vec3(p->Position().x, 0.5f, z), 0.0f);
        w.engine.RunFrames(1);
    }
    // Frames until the chase begins, at most two seconds' worth.
    int FramesUntilChase() {
        int frames = 0;
        while (!cop->Chasing() && frames < 120) {
            w.engine.RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ChaseStart, LightsAndStartCallComeOnWhenThePlayerIs25Short) {
    // The police car stands at z = 100, so 74.5 is 25.5 short and 75.5 is 24.5 short, one on each
    // side of the limit.
    PlayerAt(74.5f);
    EXPECT_FALSE(LightsOn(*cop));
    EXPECT_EQ(cop->StartSound(), nullptr);
    PlayerAt(75.5f);
    EXPECT_TRUE(LightsOn(*cop));
    ASSERT_NE(cop->StartSound(), nullptr);
    EXPECT_TRUE(cop->StartSound()->IsPlaying());
    PlayerAt(99.0f);  // not past it yet
    // One second is longer than the longest start delay, so a chase set off too early would show
    // by now.
    w.Run(1.0f);
    EXPECT_FALSE(cop->Chasing());
}

struct StartCase {
    std::uint64_t seed;
    DrivingLineType playerLane;
};

class ChaseStartDelay : public ChaseStart, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ChaseStartDelay, BeginsHalfToFourFifthsOfASecondAfterThePlayerPassedAndHeadsForItsLane) {
    const StartCase c = GetParam();
    // Seeded after the fixture has built its cars and before the player passes, so the random
    // draws of the chase start repeat from run to run.
    engine::Random::Seed(c.seed);
    p->DrivingLine = c.playerLane;
    PlayerAt(101.0f);
    // If the loop counts 35 frames, the delay is 36 / 60 = 0.6 s. A chase that never begins gives
    // 121 / 60, about 2.02 s, and fails the upper bound.
    const float delay = static_cast<float>(FramesUntilChase() + 1) / 60.0f;  // the passing frame counts
    EXPECT_GE(delay, 0.5f);
    EXPECT_LE(delay, 0.8f + 1.0f / 60.0f);
    EXPECT_EQ(cop->DrivingLine, c.playerLane);
    EXPECT_EQ(cop->LineX(), c.playerLane == DrivingLineType::Left ? -2.0f : 2.0f);
    EXPECT_EQ(CountActions<CopChangeLaneAction>(*cop), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaseStartDelay,
                         ::testing::Values(StartCase{1, DrivingLineType::Right}, StartCase{2, DrivingLineType::Right},
                                           StartCase{3, DrivingLineType::Left}, StartCase{4, DrivingLineType::Left}));

TEST_F(ChaseStart, TheSirenSoundsOnceTheStartCallHasEnded) {
    PlayerAt(101.0f);  // both triggers in one frame
    FramesUntilChase();
    ASSERT_TRUE(cop->Chasing());
    ASSERT_TRUE(cop->StartSound()->IsPlaying());
    EXPECT_FALSE(SirenOn(*cop));
    // Capped at 120 frames, so a call that never ends fails the check below instead of hanging the
    // test.
    int frames = 0;
    while (cop->StartSound()->IsPlaying() && frames++ < 120) w.engine.RunFrames(1);
    // One more frame lets the police car notice that the call is over.
    w.engine.RunFrames(1);
    EXPECT_TRUE(SirenOn(*cop));
}

TEST_F(ChaseStart, WithoutAStartCallTheSirenNeverSounds) {
    // Emptied before the player moves, because the call is started as soon as the player is near
    // enough.
    cop->Config()->CopStartSounds.clear();
    PlayerAt(101.0f);
    FramesUntilChase();
    ASSERT_TRUE(cop->Chasing());
    EXPECT_TRUE(LightsOn(*cop));
    // The siren follows the end of a call, so with none it must stay silent however long the chase
    // lasts; lights and chase do not depend on the call.
    w.Run(4.0f);
    EXPECT_FALSE(SirenOn(*cop));
}

TEST(CopDriveToBack, RepeatedRequestsQueueOneActionUntilDrivingNormallyReplacesIt) {
    CarWorld w;
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 0));
    CarCop* cop = Block<CarCop>(w, Vec3(2, 0.5f, 20), p);
    cop->DriveNormal();
    cop->OnPhysicsStep();
    cop->DriveToBack();
    // Kept to compare identity later: a count of one alone would not tell a refused newcomer from
    // one that replaced the first.
    const ActionPtr first = cop->GetActionByType(TypeName<CopDriveToBackAction>());
    cop->DriveToBack();
    EXPECT_EQ(CountActions<CopDriveToBackAction>(*cop), 1);
    EXPECT_EQ(cop->GetActionByType(TypeName<CopDriveToBackAction>()), first);  // the newcomer was turned away
    EXPECT_TRUE(cop->DrivingToBack());
    cop->OnPhysicsStep();  // now current
    cop->DriveToBack();
    EXPECT_EQ(CountActions<CopDriveToBackAction>(*cop), 1);
    // One action counted with an empty queue means that it is the current one, so a running
    // drop-back also turns a new request away.
    EXPECT_EQ(cop->GetActionMgr()->Size(), 0);
    cop->DriveNormal();
    // The request is withdrawn at once, while the actions themselves are counted after the next
    // physics step.
    EXPECT_FALSE(cop->DrivingToBack());
    cop->OnPhysicsStep();
    EXPECT_EQ(CountActions<CopDriveToBackAction>(*cop), 0);
    EXPECT_EQ(CountActions<CopDrivingAction>(*cop), 1);
}

TEST(CopContacts, TrafficTouchingItMeansEscapeUntilTheLastContactEndsAndTouchingTheTargetIsARam) {
    CarWorld w;
    CarPlayer* p = Block<CarPlayer>(w, Vec3(2, 0.5f, 0));
    CarCop* cop = Block<CarCop>(w, Vec3(-2, 0.5f, 20), p);
    Car* a = Block<CruiseCar>(w, Vec3(-2, 0.5f, 40));
    Car* b = Block<CruiseCar>(w, Vec3(-2, 0.5f, 60));
    engine::GameObject* prop = engine::GameObject::Create("Cone");
    prop->SetTag(GameConsts::TAG_MOVABLE_PROP);
    auto* propBody = prop->AddComponent<engine::RigidBody>();
    const auto with = [](engine::GameObject& other, engine::RigidBody* body) {
        engine::Contact c;
        c.other = &other;
        c.otherBody = body;
        return c;
    };
    const auto car = [&](Car* c) { return with(c->Object(), c->Rigid()); };

    // The same car begins contact twice but is remembered once, so the set is a and b, and a
    // single end for a leaves just b.
    cop->OnContactBegin(car(a));
    cop->OnContactBegin(car(a));
    cop->OnContactBegin(car(b));
    EXPECT_TRUE(cop->NeedEscape());
    cop->OnContactEnd(car(a));
    EXPECT_TRUE(cop->NeedEscape());  // a was remembered once; b still touches
    cop->OnContactEnd(car(b));
    EXPECT_FALSE(cop->NeedEscape());

    // A movable prop is neither traffic nor the target, so it causes no escape and does not count
    // as a ram.
    cop->OnContactBegin(with(*prop, propBody));
    EXPECT_FALSE(cop->OneDashDone);
    EXPECT_FALSE(cop->NeedEscape());
    cop->OnContactBegin(car(p));
    // Only the chase target sets this flag, and touching it is no reason to escape.
    EXPECT_TRUE(cop->OneDashDone);
    EXPECT_FALSE(cop->NeedEscape());
}
