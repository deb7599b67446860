// The start countdown holds the player car until "GO", in game time: a
// press does not swing the car out before it, a pause holds the count, and
// the start screen's race has none.
#include "RaceHudFixture.h"
#include "race/Game.h"
#include "ui/race/StartCountdown.h"

namespace hud_test {
namespace {

struct StartCountdownTest : RaceHudTest {
    StartCountdown* countdown = nullptr;

    void StartRace() {
        Start(LevelType::General);
        countdown = StartCountdown::Build(ui->Object(), false);
        ASSERT_NE(countdown, nullptr);
    }
    std::string Count() const { return Text("StartCountdown/countTxt"); }
};

}  // namespace

TEST_F(StartCountdownTest, CountsThreeTwoOneGoThenTheCarSetsOffAllInUnderTwoSeconds) {
    StartRace();
    EXPECT_FALSE(player->Started());
    player->DriveToLeft();
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Right) << "a press before GO does not swing the car out";
    const struct {
        float at;  // seconds since the count began
        const char* shown;
        bool started;
    } steps[] = {{0.2f, "3", false}, {0.65f, "2", false}, {1.1f, "1", false}, {1.5f, "GO", true}};
    float now = 0.0f;
    for (const auto& s : steps) {
        Run(s.at - now);
        now = s.at;
        EXPECT_EQ(Count(), s.shown) << s.at << " s";
        EXPECT_EQ(player->Started(), s.started) << s.at << " s";
    }
    Run(2.0f - now);
    EXPECT_FALSE(Shown("StartCountdown")) << "gone within two seconds";
    player->DriveToLeft();
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Left);
}

// With "tap to overtake" a tap during the count steers nothing and leaves
// the toggle as it was, so the first tap after GO swings the car out.
TEST_F(StartCountdownTest, ATapBeforeGoDoesNotFlipTheTapToOvertakeToggle) {
    SetModel::Instance().SetOvertake(SetModel::OvertakeControl::Toggle);
    StartRace();
    const engine::Vec2 road(270.0f, 300.0f);
    const auto tap = [&] {
        input->Add({0.0f, engine::InputCommand::Kind::Press, engine::Key::Escape, road});
        Frames(1);
        input->Add({0.0f, engine::InputCommand::Kind::Release, engine::Key::Escape, road});
        Frames(1);
    };
    tap();
    Run(1.6f);
    ASSERT_TRUE(player->Started());
    tap();
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Left);
}

TEST_F(StartCountdownTest, APauseHoldsTheCount) {
    StartRace();
    Run(0.6f);
    ASSERT_EQ(Count(), "2");
    w->game->Pause();
    Run(3.0f);
    EXPECT_EQ(Count(), "2");
    EXPECT_FALSE(player->Started());
    w->game->Resume();
    Run(1.0f);
    EXPECT_TRUE(player->Started());
}

TEST_F(StartCountdownTest, TheStartScreensRaceHasNone) {
    Start(LevelType::General, 1, true);
    EXPECT_EQ(StartCountdown::Build(ui->Object(), true), nullptr);
    EXPECT_TRUE(player->Started());
}

}  // namespace hud_test
