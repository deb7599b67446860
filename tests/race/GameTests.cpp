// The race controller's rules, driven through its handlers with stand-in
// cars whose positions are set by hand.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "progression/LevelType.h"
#include "progression/SetModel.h"
#include "vehicles/CarWorld.h"

using engine::Vec3;
using vehicles_test::CarWorld;

namespace {

// Puts the player in the right lane at x 2 and records each overtake event with its value, so
// tests can check both the events and the diamonds. Oncoming cars go to x -2, facing the other
// way.
struct GameRules : ::testing::Test {
    CarWorld w;
    CarPlayer* player = nullptr;
    std::vector<std::pair<OvertakeResult, int>> overtakes;
    // Declared after the world and the list, so it is destroyed before both; the subscribed
    // function writes to that list through this fixture.
    Signal<OvertakeResult, int>::Connection listening;

    GameRules() {
        Dispatcher::DestroyInstance();
        player = w.Bare<CarPlayer>(Vec3(2.0f, 0.5f, 0.0f));
        listening = w.game->OnOvertake.Subscribe([this](OvertakeResult r, int v) { overtakes.emplace_back(r, v); });
        w.Run(0.05f);
    }
    Car* Oncoming(float z) { return w.Bare<Car>(Vec3(-2.0f, 0.5f, z), DriveDirection::Down); }
    using Events = std::vector<std::pair<OvertakeResult, int>>;
};

}  // namespace

// The pay restarts after the third overtake while the streak count goes on to 4, so the two must
// not be derived from each other by a plain multiplication. The total is 5 + 10 + 15 + 5 = 35. The
// loop's last run has already used 1 s, so the 2.5 s that follow bring the gap to 3.5 s.
TEST_F(GameRules, StreakPaysFiveTenFifteenThenFiveAgainAndTimesOut) {
    for (int i = 0; i < 4; ++i) {
        w.game->OnOvertakeHandler();
        w.Run(1.0f);
    }
    EXPECT_EQ(overtakes, (Events{{OvertakeResult::Success, 5},
                                 {OvertakeResult::Success, 10},
                                 {OvertakeResult::Success, 15},
                                 {OvertakeResult::Success, 5}}));
    EXPECT_EQ(w.game->DiamondGot(), 35);
    EXPECT_EQ(w.game->ContinuousOvertake(), 4);
    w.Run(2.5f);  // 3 s after the last overtake
    EXPECT_EQ(overtakes.back(), std::make_pair(OvertakeResult::Timeout, 0));
    EXPECT_EQ(w.game->ContinuousOvertake(), 0);
    w.game->OnOvertakeHandler();
    EXPECT_EQ(overtakes.back(), std::make_pair(OvertakeResult::Success, 5)) << "a new streak";
}

// The second hit comes 1.1 s after the first, when the first block has run out. The overtake right
// after it still scores nothing, which shows that a hit starts the block even with no streak to
// break. After another 1.1 s an overtake pays 5, the first step of a new streak.
TEST_F(GameRules, HittingAnOncomingCarBreaksTheStreakAndBlocksScoringForOneSecond) {
    w.game->OnOvertakeHandler();
    w.game->OnImpactOppositeCarHandler();
    EXPECT_EQ(overtakes.back(), std::make_pair(OvertakeResult::Broken, 0));
    EXPECT_EQ(w.game->ContinuousOvertake(), 0);
    const int diamonds = w.game->DiamondGot();
    w.Run(0.5f);
    w.game->OnOvertakeHandler();
    EXPECT_EQ(w.game->DiamondGot(), diamonds) << "not scored within the second";
    EXPECT_EQ(w.game->ContinuousOvertake(), 0);
    w.Run(0.6f);
    w.game->OnImpactOppositeCarHandler();  // no streak running: no event, but scoring blocked again
    EXPECT_EQ(overtakes.size(), 2u);
    w.game->OnOvertakeHandler();
    EXPECT_EQ(w.game->DiamondGot(), diamonds);
    w.Run(1.1f);
    w.game->OnOvertakeHandler();
    EXPECT_EQ(w.game->DiamondGot(), diamonds + 5);
}

TEST_F(GameRules, ClosePassPaysMoreForACloserOncomingCar) {
    const struct {
        // Coming from 30 to 15 adds 9 to the pay, but 0.5 earns no more than 15 does: the pay has
        // a ceiling of 23.
        float distance;
        int pay;
    } cases[] = {{44.0f, 5}, {30.0f, 14}, {15.0f, 23}, {0.5f, 23}};
    for (const auto& c : cases) {
        Car* opposite = Oncoming(player->Position().z + c.distance);
        w.Run(0.05f);
        const int before = w.game->DiamondGot();
        w.game->OnOvertakeHandler();  // finds the oncoming car and arms the pass: the player is in its lane
        // Separates the two payments. At distance 30 the overtake pays 5 at once and the pass 14
        // during the next run, so the total rise of 19 less 5 leaves the 14 under test.
        const int overtakePay = w.game->DiamondGot() - before;
        w.Run(0.05f);                 // paid while the player is back in its own lane
        EXPECT_EQ(w.game->DiamondGot() - before - overtakePay, c.pay) << "distance " << c.distance;
        // Removed so that the next case finds only its own oncoming car.
        w.game->DestroyNpcCar(opposite);
        w.Run(3.5f);  // the streak times out
    }
}

// The player is still in the oncoming lane when the overtake counts, so the pass could only be
// armed on returning. The return comes after 2.1 s, and the total must stay at what the overtake
// itself paid.
TEST_F(GameRules, ReleasingTwoSecondsAfterTheOvertakeArmsNothing) {
    Oncoming(player->Position().z + 20.0f);
    w.Run(0.05f);
    player->DriveToLeft();
    w.game->OnOvertakeHandler();  // in the oncoming lane: not armed yet
    const int afterOvertake = w.game->DiamondGot();
    w.Run(2.1f);  // past the 2 s window (frame times add up in floats)
    player->DriveToRight();
    w.game->CheckIsCloseOvertake();
    w.Run(0.1f);
    EXPECT_EQ(w.game->DiamondGot(), afterOvertake);
}

// The player starts at z 0, where the car at 1 is too near; at -3 the car at -2 is. At -6 the
// nearest car on the right is 4 away. The car on the left stands exactly at -6, so counting it
// would push the player back further.
TEST_F(GameRules, ReviveMovesBackInStepsOfThreeUntilTheRightSideIsClear) {
    w.Bare<Car>(Vec3(2.0f, 0.5f, 1.0f));
    w.Bare<Car>(Vec3(2.0f, 0.5f, -2.0f));
    w.Bare<Car>(Vec3(-2.0f, 0.5f, -6.0f), DriveDirection::Down);  // left half: does not count
    w.Run(0.05f);
    // Full damage first, so that the last check shows the revival has also made the car drivable
    // again.
    player->TakeDamage(CarPlayer::FULL_HEALTH);
    w.game->OnFailed();
    w.game->Revive();
    EXPECT_NEAR(player->GetTransform().Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(player->GetTransform().Position().y, 0.3f, 1e-4f);
    EXPECT_NEAR(player->GetTransform().Position().z, -6.0f, 0.05f) << "0 -> -3 -> -6";
    EXPECT_EQ(w.game->ReviveTime(), 1);
    EXPECT_FALSE(player->Scrapped());
}

TEST_F(GameRules, TheFinishTakesTheRaceResult) {
    EXPECT_EQ(w.game->Result(), nullptr);
    w.game->OnSuccess();
    ASSERT_NE(w.game->Result(), nullptr);
    EXPECT_EQ(w.game->Result()->Diamonds(), 10) << "at least 10";
    EXPECT_EQ(w.game->CardGot(), 0);

    // A second world, because the first race already has its result. The level row is set before
    // the gems are collected and the finish is called, since its type decides the doubling: 4 gems
    // make 40, the escape 80, and Double then 160. The cards stay at the 4 gems collected.
    CarWorld chase;
    LevelTplData row;
    row.ID = 5;
    row.Type = static_cast<int>(LevelType::Chase);
    chase.game->SetLevelTpl(row);
    for (int i = 0; i < 4; ++i) chase.game->CollectOneGem();
    chase.game->OnSuccess();
    RaceResult* result = chase.game->Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->RaceDiamonds(), 40);
    EXPECT_EQ(result->Diamonds(), 80) << "doubled for the escape";
    result->Double();
    EXPECT_EQ(result->Diamonds(), 160);
    EXPECT_EQ(chase.game->CardGot(), 4);
}

// The calls go through the game and not the player, as the start scene flag is checked there. The
// car begins in the right lane, so the left command is the one that would show a change.
TEST_F(GameRules, StartSceneRaceIgnoresThePointerAndPauseStopsTime) {
    w.game->IsLoginScene = true;
    w.game->DriveToLeft();
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Right);
    w.game->DriveToRight();
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Right);
    w.game->Pause();
    EXPECT_TRUE(w.game->Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    w.game->Resume();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

// With the "toggle" overtake control a tap swings out and the next tap comes
// back; a release does nothing. "hold" keeps the lane only while pressed.
TEST_F(GameRules, OvertakeControlHoldOrTapToToggle) {
    using engine::InputCommand;
    auto at = [](float t, InputCommand::Kind kind) {
        InputCommand c;
        c.time = t;
        c.kind = kind;
        return c;
    };
    // The world has already run for a moment in the constructor, so the script's times are offset
    // from the current time and not from zero.
    const float now = engine::Time::TimeSinceStart();
    w.engine.AddModule<engine::InputModule>(std::make_unique<engine::ScriptedInput>(std::vector<InputCommand>{
        at(now + 0.1f, InputCommand::Kind::Press), at(now + 0.3f, InputCommand::Kind::Release),
        at(now + 0.5f, InputCommand::Kind::Press), at(now + 0.7f, InputCommand::Kind::Release)}));
    SetModel::Instance().SetOvertake(SetModel::OvertakeControl::Toggle);
    // Each run of 0.2 s ends midway between two commands: presses come at 0.1 and 0.5, releases at
    // 0.3 and 0.7, and the lane is read at 0.2, 0.4, 0.6 and 0.8.
    w.Run(0.2f);
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Left) << "the first tap swings out";
    w.Run(0.2f);
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Left) << "releasing keeps the car out";
    w.Run(0.2f);
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Right) << "the next tap brings it back";
    // Switched between the second press and its release, so the last release at 0.7 is handled
    // under Hold and must leave the car on the right.
    SetModel::Instance().SetOvertake(SetModel::OvertakeControl::Hold);
    w.Run(0.2f);
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Right);
}
