// The traffic AI's rules (torques by distance band, the too-close latch, the
// pull-over, the reactions of oncoming cars to the player) and the traffic
// actions' arbitration and pull-over timing. Logic only: bare cars, no wheels.
#include <gtest/gtest.h>

#include "ai/NpcAI.h"
#include "ai/NpcDodgeAction.h"
#include "ai/NpcDriveToLineAction.h"
#include "ai/NpcDrivingAction.h"
#include "ai/NpcPullOverAction.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "foundation/TypeName.h"
#include "road/TrafficWorld.h"

using namespace traffic_test;
using engine::Vec3;

namespace {

// Expected motor torque of a car driving freely: it falls in a straight line from 4500 at rest to
// 2000 at speed 15. At 10 it is 2000 + 1/3 * 2500, about 2833. Above 15 the formula no longer
// applies, as the motor is expected to be 0.
float Cruise(float v) { return 2000.0f + (1.0f - v / 15.0f) * 2500.0f; }
// Expected brake inside a distance band, growing with the square of the excess speed and as the
// room shrinks. For an excess of 4 and a room of 5.1, r is 4 / (5.1 / 10.1), about 7.92, which
// gives about 162.75. Gaps of 15 and 25 both use room 5.1, so the brake follows the place within
// the band and not the whole gap.
float Band(float excess, float room) {
    const float r = excess / (room / 10.1f);
    return 100.0f + r * r;
}

}  // namespace

// An up car at z = 100 doing `v`; a car ahead `gap` further up doing `fs`
// (none when gap <= 0). `tooClose` first puts the AI into its latch with a
// frame at gap 8.
struct RuleCase {
    const char* name;
    float v;
    float gap;
    float fs;
    bool tooClose;
    // Expected state after the last AI update of the case, not after the frame that sets the
    // latch.
    float motor;
    float brake;
    bool pullOver;
    bool latched;
};

class NpcRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NpcRules, SetTheTorquesOfTheFrame) {
    const RuleCase& c = GetParam();
    TrafficWorld w;
    CarNpc* car = w.BareNpc(Vec3(2, 0.1f, 100), DriveDirection::Up, c.v);
    NpcAI ai(car);
    if (c.tooClose) {
        // It has to be moving, because a stopped car at this distance leads to a pull-over instead
        // of the latch. The latched cases have fs = 10, so it does 15.
        CarNpc* close = w.BareNpc(Vec3(2, 0.1f, 108), DriveDirection::Up, c.fs + 5.0f);  // moving: the latch
        ai.Update();
        ASSERT_TRUE(ai.IsTooClose());
        // Otherwise the second update would still find a car 8 ahead rather than the one at the
        // gap under test.
        close->Destroy();
    }
    if (c.gap > 0.0f) w.BareNpc(Vec3(2, 0.1f, 100 + c.gap), DriveDirection::Up, c.fs);
    ai.Update();
    EXPECT_NEAR(car->MotorTorque(), c.motor, 0.05f) << c.name;
    EXPECT_NEAR(car->BrakeTorque(), c.brake, 0.05f) << c.name;
    EXPECT_EQ(car->IsPullOver(), c.pullOver) << c.name;
    EXPECT_EQ(ai.IsTooClose(), c.latched) << c.name;
}

// The rows pin the edges of each rule. Behind a car doing 10, a gap of 15 brakes at 14 but not at
// 9; a gap of 25 brakes when 4 faster but not when 1.5 faster; a gap of 30 has no effect. The
// latch taken at 8 still holds at 24, where it brakes with 3000 instead of the band's value, and
// is released at 26, where the car simply cruises in that frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, NpcRules,
    ::testing::Values(RuleCase{"alone at rest", 0, 0, 0, false, 4500, 0, false, false},
                      RuleCase{"alone at 10", 10, 0, 0, false, Cruise(10), 0, false, false},
                      RuleCase{"alone at 15", 15, 0, 0, false, 2000, 0, false, false},
                      RuleCase{"alone above 15 coasts", 15.5f, 0, 0, false, 0, 0, false, false},
                      RuleCase{"15 behind a car at 10 doing 14", 14, 15, 10, false, 0, Band(4, 5.1f), false, false},
                      RuleCase{"15 behind, slower than it", 9, 15, 10, false, Cruise(9), 0, false, false},
                      RuleCase{"25 behind, more than 2 faster", 14, 25, 10, false, 0, Band(4, 5.1f), false, false},
                      RuleCase{"25 behind, under 2 faster", 11.5f, 25, 10, false, Cruise(11.5f), 0, false, false},
                      RuleCase{"30 behind: no band", 14, 30, 10, false, Cruise(14), 0, false, false},
                      RuleCase{"8 behind a moving car, faster", 6, 8, 5, false, 0, 10000, false, true},
                      RuleCase{"8 behind a moving car, slower", 4, 8, 5, false, 0, 0, false, true},
                      RuleCase{"8 behind a stopped car", 5, 8, 0.5f, false, 0, 0, true, false},
                      RuleCase{"latched at 24, faster", 14, 24, 10, true, 0, 3000, false, true},
                      RuleCase{"latched at 24, within 1", 10.5f, 24, 10, true, Cruise(10.5f), 0, false, true},
                      RuleCase{"latched at 26: released, nothing else", 14, 26, 10, true, Cruise(14), 0, false, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NpcRules, AnOncomingCarWithACarAheadAlwaysTakesTheNearBand) {
    TrafficWorld w;
    CarNpc* car = w.BareNpc(Vec3(-2, 0.1f, 300), DriveDirection::Down, 15);
    w.BareNpc(Vec3(-2, 0.1f, 200), DriveDirection::Down, 12);  // 100 ahead of it, towards -z
    NpcAI ai(car);
    ai.Update();
    // A gap of 100 would lie outside the bands for an up car. Here the result equals that of an up
    // car 8 behind a slower moving one, brake 10000 included, so the distance plays no part.
    EXPECT_TRUE(ai.IsTooClose());
    EXPECT_FLOAT_EQ(car->MotorTorque(), 0.0f);
    EXPECT_FLOAT_EQ(car->BrakeTorque(), 10000.0f);
}

TEST(NpcRules, APullingOverCarIsLeftAlone) {
    TrafficWorld w;
    CarNpc* car = w.BareNpc(Vec3(2, 0.1f, 100), DriveDirection::Up, 5);
    w.BareNpc(Vec3(2, 0.1f, 108), DriveDirection::Up, 0.5f);
    NpcAI ai(car);
    ai.Update();
    ASSERT_TRUE(car->IsPullOver());
    // Marker values that no rule above produces: if the AI wrote either torque during the
    // pull-over, the checks would show it.
    car->UpdateMotorTorque(123.0f);
    car->UpdateBrake(456.0f);
    ai.Update();
    EXPECT_FLOAT_EQ(car->MotorTorque(), 123.0f);
    EXPECT_FLOAT_EQ(car->BrakeTorque(), 456.0f);
}

// An oncoming car at z = 300 and the player `ahead` in front of it at x.
struct ReactionCase {
    DriveDirection dir;
    // Measured along the car's own direction of travel, so a negative value puts the player behind
    // it.
    float ahead;
    float x;
    bool dodge;
    bool flash;
};

class OncomingReaction : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(OncomingReaction, ToThePlayerComingOut) {
    const ReactionCase& c = GetParam();
    TrafficWorld w;
    const bool up = c.dir == DriveDirection::Up;
    // Turns the distance into a world z: for a down car 15 ahead is z = 285 and -10 is z = 310,
    // while for an up car 15 ahead is z = 315.
    w.ParkedPlayer(up ? 300 + c.ahead : 300 - c.ahead, c.x);
    CarNpc* car = w.BareNpc(Vec3(up ? 2.0f : -2.0f, 0.1f, 300), c.dir, 15);
    NpcAI ai(car);
    ai.Update();
    EXPECT_EQ(car->IsDodging, c.dodge);
    EXPECT_EQ(car->Flashing(), c.flash);
}

// The lights react from further away than the dodge: at 15 with x = 0.3 both are expected, at 60
// and at 19 only the lights, and from 100 on neither. The last row repeats the first with an up
// car, which must not react.
INSTANTIATE_TEST_SUITE_P(Cases, OncomingReaction,
                         ::testing::Values(ReactionCase{DriveDirection::Down, 15, 0.3f, true, true},
                                           ReactionCase{DriveDirection::Down, 60, -2, false, true},
                                           ReactionCase{DriveDirection::Down, 19, -0.1f, false, true},
                                           ReactionCase{DriveDirection::Down, 100, 0.3f, false, false},
                                           ReactionCase{DriveDirection::Down, 140, 0.3f, false, false},
                                           ReactionCase{DriveDirection::Down, 15, 1.0f, false, false},  // still in its lane
                                           ReactionCase{DriveDirection::Down, -10, 0.3f, false, false},  // behind it
                                           ReactionCase{DriveDirection::Up, 15, 0.3f, false, false}));

TEST(OncomingReaction, TheHornSoundsOnlyForAPlayerPastHalfWayWithin50) {
    TrafficWorld w;
    CarPlayer* player = w.ParkedPlayer(0, 0.7f);
    // The first of a few oncoming cars that was drawn to whistle, with a horn.
    CarNpc* car = nullptr;
    // Whether a car whistles is drawn per car, so up to 50 are made, 10 apart. If none was drawn,
    // the assert below stops the test.
    for (int i = 0; i < 50 && !car; ++i) {
        CarNpc* candidate = w.BareNpc(Vec3(-2, 0.1f, 400 + 10.0f * static_cast<float>(i)), DriveDirection::Down);
        if (candidate->WillWhistle()) car = candidate;
    }
    ASSERT_NE(car, nullptr);
    auto* horn = engine::GameObject::Create("WhistleSound", &car->Object())->AddComponent<engine::AudioSource>();
    horn->SetClip(engine::AudioClip::Load(engine::Resources::Path("sounds/whistle.wav")));
    // Without a loaded clip the horn might stay silent for the wrong reason, and the two cases
    // that expect silence would prove nothing.
    ASSERT_TRUE(horn->Clip());
    w.Frames(1);  // the car takes its horn when it starts
    struct Case {
        float ahead;
        float x;
        bool whistle;
    };
    // The second and third case each change one condition of the first: x drops from 0.7 to 0.3,
    // then the distance grows from 40 to 55.
    for (const Case& c : {Case{40, 0.7f, true}, Case{40, 0.3f, false}, Case{55, 0.7f, false}}) {
        // A horn still sounding from the case before would count as a whistle in this one.
        horn->Stop();
        player->Init(w.game, Vec3(c.x, 0.2f, car->Position().z - c.ahead), DriveDirection::Up);
        // A new AI for each case carries no state over, and calling the reaction directly leaves
        // the torque rules out of it.
        NpcAI(car).WhistleAndFlashLightsAndDodge();
        EXPECT_EQ(horn->IsPlaying(), c.whistle) << c.ahead << " " << c.x;
    }
}

// ---- the traffic actions ---------------------------------------------------

TEST(NpcActions, APullOverRejectsDodgesLaneReturnsAndPullOversAndNeverFinishes) {
    TrafficWorld w;
    CarNpc* car = w.BareNpc(Vec3(2, 0.1f, 100));
    ASSERT_TRUE(car->PullOver());
    // Refused although no frame has run since the first request, so the car counts as pulling over
    // from the request on and not from the start of the action.
    EXPECT_FALSE(car->PullOver());
    w.Frames(2);
    ASSERT_EQ(car->CurrentAction()->Type(), "NpcPullOverAction");
    const ActionPtr pullOver = car->CurrentAction();
    car->DriveDodge();
    car->DriveToCurrentLine();
    car->AddAction(std::make_shared<NpcPullOverAction>(car));
    // Zero means that all three requests were turned away; one that was merely waiting would show
    // up here, as the cruise below does.
    EXPECT_EQ(car->GetActionMgr()->Size(), 0);
    car->DriveNormal();
    EXPECT_EQ(car->GetActionMgr()->Size(), 1);  // queued behind it, never to run
    w.Frames(30);
    EXPECT_EQ(car->CurrentAction(), pullOver);
}

TEST(NpcActions, ADodgeIgnoresLaneReturnsAndDodgesAndEndsPastMinusThree) {
    TrafficWorld w;
    CarNpc* car = w.BareNpc(Vec3(-2, 0.1f, 300), DriveDirection::Down);
    car->DriveDodge();
    w.Frames(2);
    ASSERT_EQ(TypeName<NpcDodgeAction>(), "NpcDodgeAction");
    ASSERT_NE(std::dynamic_pointer_cast<NpcDodgeAction>(car->CurrentAction()), nullptr);
    // The dodge carries the pull-over's type tag, so a check by Type cannot tell the two apart.
    // That is why these tests recognise a dodge by its cast.
    EXPECT_EQ(car->CurrentAction()->Type(), "NpcPullOverAction");
    // Positive steer is towards the car's own right, which for a car facing -z means towards -x,
    // away from the middle of the road.
    EXPECT_FLOAT_EQ(car->Steer(), 5.0f);
    car->DriveToCurrentLine();
    car->DriveDodge();
    EXPECT_EQ(car->GetActionMgr()->Size(), 0);
    // Moved by hand just past x = -3, the line at which the dodge ends.
    car->GetTransform().SetPosition(Vec3(-3.1f, 0.1f, 300));
    w.Frames(3);
    EXPECT_FALSE(car->IsDodging);
    EXPECT_EQ(std::dynamic_pointer_cast<NpcDodgeAction>(car->CurrentAction()), nullptr);
    w.Frames(2);  // back to cruising, and from there back to its lane
    EXPECT_NE(std::dynamic_pointer_cast<NpcDriveToLineAction>(car->CurrentAction()), nullptr);
}

TEST(NpcActions, ALaneReturnSteersTowardsTheLineAndRejectsRepeatsFromTheSameSide) {
    struct Case {
        DriveDirection dir;
        float x;
        float steer;
    };
    // The sign follows the car's own right, not world x. An up car at 2.8 is right of its line at
    // 2 and steers left, -10; a down car at -1.2 has its line at -2 on its right and steers +10.
    for (const Case& c : {Case{DriveDirection::Up, 2.8f, -10}, Case{DriveDirection::Up, 1.2f, 10},
                          Case{DriveDirection::Down, -1.2f, 10}, Case{DriveDirection::Down, -2.8f, -10}}) {
        TrafficWorld w;
        CarNpc* car = w.BareNpc(Vec3(c.x, 0.1f, 300), c.dir);
        car->DriveToCurrentLine();
        w.Frames(2);
        ASSERT_NE(std::dynamic_pointer_cast<NpcDriveToLineAction>(car->CurrentAction()), nullptr);
        EXPECT_FLOAT_EQ(car->Steer(), c.steer) << c.x;
        const ActionPtr running = car->CurrentAction();
        car->DriveToCurrentLine();  // the AI asks again every frame while off track
        EXPECT_EQ(car->GetActionMgr()->Size(), 0);
        EXPECT_EQ(car->CurrentAction(), running);
        // Across the line, a new request replaces the running one.
        const float line = c.dir == DriveDirection::Up ? 2.0f : -2.0f;
        // Mirrors the car about its line: 2.8 becomes 1.2 and -1.2 becomes -2.8, so the needed
        // steer changes sign.
        car->GetTransform().SetPosition(Vec3(2.0f * line - c.x, 0.1f, 300));
        w.Frames(1);
        car->DriveToCurrentLine();
        // The old return is gone at once, while the new one waits in the queue for the next
        // update; hence no current action and a queue of one.
        EXPECT_EQ(car->CurrentAction(), nullptr) << c.x;
        EXPECT_EQ(car->GetActionMgr()->Size(), 1) << c.x;
    }
}

TEST(NpcActions, APullOverReactsAfterATenthOfASecondAndBrakesOffTheRoad) {
    TrafficWorld w;
    CarNpc* car = w.BareNpc(Vec3(2, 0.1f, 100));
    w.Frames(1);
    // Cleared so that the steer and brake read later can only come from the pull-over.
    car->UpdateSteer(0.0f);
    car->UpdateBrake(0.0f);
    car->PullOver();
    const auto step = [&] { w.engine.RunFrame(engine::Time::FIXED_DELTA_TIME); };  // one physics step
    float reactedAt = 0.0f;
    // Counts physics steps of 0.02 s until the steer reaches 15. The bounds below accept step 5
    // (0.1 s) or step 6 (0.12 s), with a small margin for rounding; if there is no reaction in ten
    // steps, the time stays 0 and the lower bound fails.
    for (int i = 1; i <= 10 && reactedAt == 0.0f; ++i) {
        step();
        if (car->Steer() == 15.0f) reactedAt = 0.02f * static_cast<float>(i);
    }
    EXPECT_GE(reactedAt, 0.1f - 1e-4f);
    EXPECT_LE(reactedAt, 0.12f + 1e-4f);
    EXPECT_FLOAT_EQ(car->MotorTorque(), 0.0f);
    step();
    EXPECT_FLOAT_EQ(car->BrakeTorque(), 0.0f);  // still on the road
    // A bare car has no wheels to carry it sideways, so the test puts it beyond the roadside
    // itself and keeps its z.
    car->GetTransform().SetPosition(Vec3(5.2f, 0.1f, car->GetTransform().Position().z));
    step();
    step();
    EXPECT_FLOAT_EQ(car->BrakeTorque(), 100000000.0f);
}
