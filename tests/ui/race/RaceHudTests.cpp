// The race HUD on its real widgets: what each level type shows, the
// overtake sign, the bars, the police marker, and pausing.
#include "ui/race/RaceHudFixture.h"

#include "engine/ui/UI.h"
#include "ui/race/DistanceIndicator.h"
#include "ui/race/HealthIndicator.h"
#include "ui/race/ObjectivesView.h"
#include "ui/race/Overtake.h"
#include "ui/race/ScoreView.h"

using namespace hud_test;
using engine::Vec2;

namespace {

// Holds just what differs between the level types; the widgets shown in all three are checked in
// the test body.
struct LevelWidgets {
    // Becomes the test's name suffix, so it must be unique in the list and made of letters, digits
    // or underscores.
    const char* name;
    LevelType type;
    bool overtake;
    bool gems;
};

// WithParamInterface is used because RaceHudTest already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class WidgetsPerLevel : public RaceHudTest, public ::testing::WithParamInterface<LevelWidgets> {};

}  // namespace

// Shown is false for a missing object as well as for an inactive one, and it looks at the whole
// hierarchy, so a widget under a hidden parent counts as not shown.
TEST_P(WidgetsPerLevel, ShowOnlyTheLevelTypesWidgetsAndNoPanel) {
    const LevelWidgets c = GetParam();
    Start(c.type);
    EXPECT_EQ(Shown("Overtake"), c.overtake);
    EXPECT_EQ(Shown("GemsView"), c.gems);
    EXPECT_TRUE(Shown("HealthIndicator"));
    EXPECT_TRUE(Shown("DistanceIndicator"));
    EXPECT_TRUE(Shown("pauseBtn"));
    for (const char* panel : {"PausePanel", "SuccessPanel", "FailedPanel"}) EXPECT_FALSE(Shown(panel)) << panel;
}

// The last argument names each case after its row, which gives names such as
// Levels/WidgetsPerLevel.ShowOnlyTheLevelTypesWidgetsAndNoPanel/Chase.
INSTANTIATE_TEST_SUITE_P(Levels, WidgetsPerLevel,
                         ::testing::Values(LevelWidgets{"General", LevelType::General, true, false},
                                           LevelWidgets{"Chase", LevelType::Chase, false, false},
                                           LevelWidgets{"Bonus", LevelType::Bonus, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceHudTest, StartScreenRaceShowsOnlyTheOvertakeSign) {
    // A chase level hides the overtake sign in an ordinary race, so seeing it here proves that the
    // background race overrides the level type.
    Start(LevelType::Chase, 4, true);
    EXPECT_TRUE(Shown("Overtake"));
    for (const char* widget : {"pauseBtn", "HealthIndicator", "DistanceIndicator", "GemsView"}) {
        EXPECT_FALSE(Shown(widget)) << widget;
    }
    Key(engine::Key::Escape);
    EXPECT_FALSE(w->game->Paused()) << "the background race cannot be paused";
}

TEST_F(RaceHudTest, GameOverOpensTheMatchingPanelOnly) {
    Start(LevelType::General);
    GameOver(0);
    EXPECT_TRUE(Shown("FailedPanel"));
    EXPECT_FALSE(Shown("SuccessPanel"));
    // The second Start drops the first world and builds a new game and HUD, so the failure panel
    // of the first race cannot leak into these checks. Pointers taken before it would dangle.
    Start(LevelType::General);
    GameOver(1);
    EXPECT_TRUE(Shown("SuccessPanel"));
    EXPECT_FALSE(Shown("FailedPanel"));
}

TEST_F(RaceHudTest, StreakSignShowsThePayAndTheComboOfEachOvertakeInItsCycle) {
    Start(LevelType::General);
    auto* overtake = Find("Overtake")->GetComponent<Overtake>();
    auto* rect = Find("Overtake")->GetComponent<engine::UIElement>();
    EXPECT_EQ(rect->AnchoredPosition().x, Overtake::OUT_X) << "parked until the first overtake";
    // The fourth step closes the cycle: its pay falls back to 5 and the combo item is hidden
    // again, so its text is not read.
    const struct {
        const char* gems;
        bool combo;
        const char* comboText;
    } steps[] = {{"+5", false, ""}, {"+10", true, "Combo x2"}, {"+15", true, "Combo x3"}, {"+5", false, ""}};
    for (const auto& s : steps) {
        w->game->OnOvertakeHandler();
        // Half a second between overtakes keeps each one inside the 3 s streak time.
        Run(0.5f);
        EXPECT_EQ(Text("Overtake/GemsContent/GemsTxt"), s.gems);
        EXPECT_EQ(Shown("Overtake/ComboItem"), s.combo) << s.gems;
        if (s.combo) {
            EXPECT_EQ(Text("Overtake/ComboItem/ComboContent"), s.comboText);
        }
    }
    EXPECT_EQ(rect->AnchoredPosition().x, overtake->DefaultPt().x) << "slid in";
    auto* cover = Find("Overtake/SignContent/SignCover")->GetComponent<engine::UIImage>();
    // Each overtake restarts the drain, so 0.5 s of 3 s have passed although the loop took 2 s.
    // The part left is 0.833, squared by the easing to about 0.694.
    EXPECT_NEAR(cover->FillAmount(), (1.0f - 0.5f / 3.0f) * (1.0f - 0.5f / 3.0f), 0.02f)
        << "drains over the streak time, with the default easing";
    EXPECT_NEAR(Find("Overtake/GemsContent")->GetComponent<engine::UIElement>()->AnchoredPosition().x, 0.0f, 0.01f);
    // Now 1.5 s after the last overtake: the label has gone while the streak still runs.
    Run(1.0f);
    EXPECT_EQ(Find("Overtake/GemsContent")->GetComponent<engine::UIElement>()->AnchoredPosition().x,
              Overtake::GEMS_OUT_X)
        << "the +N label slid away a second after the overtake";
    // This makes 3.5 s since the last overtake, half a second past the streak time, which leaves
    // room for the fade.
    Run(2.0f);  // the streak times out: the sign fades and parks
    EXPECT_EQ(rect->AnchoredPosition().x, Overtake::OUT_X);
    EXPECT_EQ(Find("Overtake/SignContent")->GetComponent<engine::UIImage>()->Alpha(), 0.0f);
}

TEST_F(RaceHudTest, BrokenStreakParksTheSignAtOnce) {
    Start(LevelType::General);
    auto* rect = Find("Overtake")->GetComponent<engine::UIElement>();
    w->game->OnOvertakeHandler();
    Run(0.5f);
    // Makes sure the sign has really left its parking place; otherwise the check after the impact
    // would pass without proving anything.
    ASSERT_NE(rect->AnchoredPosition().x, Overtake::OUT_X);
    // No frame is run between the impact and the check, so the handler itself has to park the sign
    // rather than start a slide.
    w->game->OnImpactOppositeCarHandler();
    EXPECT_EQ(rect->AnchoredPosition().x, Overtake::OUT_X);
}

TEST_F(RaceHudTest, PoliceMarkerMapsTheRoadOntoTheScreenWidth) {
    Start(LevelType::Chase);
    auto* marker = Find("ChaseBand/chaseEff")->GetComponent<engine::UIElement>();
    // The road from -5 to 5 maps onto -270 to 270, which is 54 canvas units for each unit of road:
    // 2.5 gives 135. Positions beyond either edge are clamped, so -9 gives -270 and 12 gives 270.
    const struct {
        float x;
        float screenX;
    } cases[] = {{0.0f, 0.0f}, {-5.0f, -270.0f}, {5.0f, 270.0f}, {-9.0f, -270.0f}, {12.0f, 270.0f}, {2.5f, 135.0f}};
    for (const auto& c : cases) {
        // Called directly with no frame between, so the position of a police car in the race plays
        // no part in the result.
        ui->PlaceChaseMarker(c.x);
        EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, c.screenX) << "police x " << c.x;
        EXPECT_EQ(marker->AnchoredPosition().y, 0.0f);
    }
}

TEST_F(RaceHudTest, ProgressBarNeverRunsPastFull) {
    Start(LevelType::General);
    auto* distance = Find("DistanceIndicator")->GetComponent<DistanceIndicator>();
    auto* bar = Find("DistanceIndicator/Bar")->GetComponent<engine::UIElement>();
    auto* cursor = Find("DistanceIndicator/Cursor")->GetComponent<engine::UIElement>();
    distance->SetProgress(1.0f);
    // The full width is read from the bar itself, so the test holds for any layout width. The
    // later widths are fractions of it, and the cursor sits at the bar's own position plus the
    // filled width.
    const float full = bar->Size().x;
    distance->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(bar->Size().x, full * 0.25f);
    EXPECT_FLOAT_EQ(cursor->AnchoredPosition().x, bar->AnchoredPosition().x + full * 0.25f);
    distance->SetProgress(1.7f);  // a player beyond the road's end
    EXPECT_FLOAT_EQ(bar->Size().x, full);
    EXPECT_FLOAT_EQ(cursor->AnchoredPosition().x, bar->AnchoredPosition().x + full);
    // The lower end is clamped as well: a negative progress gives an empty bar, not a negative
    // width.
    distance->SetProgress(-0.2f);
    EXPECT_FLOAT_EQ(bar->Size().x, 0.0f);
}

TEST_F(RaceHudTest, HealthBarDrainsToTheCarsHealthWithTheGradientAndAReviveFillsIt) {
    Start(LevelType::General);
    auto* health = Find("HealthIndicator")->GetComponent<HealthIndicator>();
    auto* fill = Find("HealthIndicator/Track/Fill")->GetComponent<engine::UIImage>();
    auto* flash = Find("HealthIndicator/Flash")->GetComponent<engine::UIImage>();
    EXPECT_EQ(flash->colour.a, 0.0f);
    // Health is 10000 at full, so a quarter is left and the fill has to end at 0.25.
    player->TakeDamage(7500.0f);  // 2500 left
    EXPECT_EQ(flash->colour.a, HealthIndicator::FLASH_ALPHA) << "a hit flashes the bar at once";
    // Half-way through the drain the fill lies between its old and its new value. The checks at
    // 0.35 s and 0.45 s then see the drain finished and the flash gone.
    Run(0.15f);
    EXPECT_GT(fill->FillAmount(), 0.25f) << "drains over 0.3 s";
    EXPECT_LT(fill->FillAmount(), 1.0f);
    EXPECT_GT(flash->colour.a, 0.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    Run(0.1f);
    EXPECT_EQ(flash->colour.a, 0.0f) << "the flash fades out";
    // The gradient is read by the damage taken, not by the health left: a fill of 0.25 takes the
    // colour at 0.75, and a full bar the colour at 0.
    EXPECT_EQ(fill->colour, health->HealthColor.Evaluate(0.75f));
    EXPECT_NE(fill->colour, health->HealthColor.Evaluate(0.0f));
    // The handler is called directly and no frame follows, so the fill and the colour must jump to
    // full at once instead of easing there.
    health->OnPlayerRevive();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->colour, health->HealthColor.Evaluate(0.0f));
}

TEST_F(RaceHudTest, PauseButtonPausesWithoutSteeringAndContinueResumes) {
    Start(LevelType::General);
    Tap("pauseBtn");
    EXPECT_TRUE(w->game->Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("PausePanel"));
    // Right is the line the car starts on, so a press that reached the steering would show as a
    // change to Left.
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Right) << "the press on the button did not steer";
    // Taken once the race is paused. Frames go on running at time scale 0, so an equal z after 30
    // of them shows that the car really stands still.
    const float z = player->Position().z;
    Frames(30);  // the panel slides in on real time
    EXPECT_EQ(Find("PausePanel/Content")->GetComponent<engine::UIElement>()->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(player->Position().z, z);
    // Tap aims at the button's place at that moment, and the slide has ended by now. That it works
    // at all shows that the UI takes input while the time scale is 0.
    Tap("PausePanel/Content/continueBtn");
    EXPECT_FALSE(w->game->Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(RaceHudTest, EscapeTogglesThePauseAndLosingFocusPausesUntilContinued) {
    Start(LevelType::General);
    Key(engine::Key::Escape);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_TRUE(w->game->Paused());
    Key(engine::Key::Escape);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FALSE(w->game->Paused());

    // The kind alone decides what the command does; Escape just fills the key field here, as it
    // does in the pointer commands.
    input->Add({0.0f, engine::InputCommand::Kind::FocusLost, engine::Key::Escape, std::nullopt});
    Frames(1);
    EXPECT_TRUE(w->game->Paused());
    input->Add({0.0f, engine::InputCommand::Kind::FocusGained, engine::Key::Escape, std::nullopt});
    Frames(5);
    EXPECT_TRUE(w->game->Paused()) << "stays paused on return";
    EXPECT_TRUE(Shown("PausePanel"));
}

// The time scale is global and outlives a race, so leaving it at 0 would freeze whatever is loaded
// next. Each button gets a race of its own because it leaves the current one.
TEST_F(RaceHudTest, PausePanelRestartAndGarageSetTheTimeScaleBackFirst) {
    for (const char* button : {"PausePanel/Content/restartBtn", "PausePanel/Content/menuBtn"}) {
        Start(LevelType::General);
        ui->OnPauseBtnClick();
        Frames(1);
        // Without this check a pause that never stopped time would let the expectation below pass
        // for nothing.
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
        Tap(button);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << button;
    }
}

TEST_F(RaceHudTest, PressOnTheRoadSteers) {
    Start(LevelType::General);
    // The position is in pointer coordinates, with y counted from the top. No release is sent: the
    // press alone must change the line.
    input->Add({0.0f, engine::InputCommand::Kind::Press, engine::Key::Escape, Vec2(270.0f, 600.0f)});
    Frames(1);
    EXPECT_EQ(player->DrivingLine, DrivingLineType::Left);
}

TEST_F(RaceHudTest, TheRunningScoreAndTheObjectivesFollowTheRace) {
    // The objects are numbered from 1 but Ticked counts from 0, so Objective1 goes with Ticked(0),
    // the par time with Ticked(1) and the streak with Ticked(2).
    Start(LevelType::General, 1, false, {{"overtakes", 2}, {"time", 140}, {"streak", 2}});
    EXPECT_EQ(Text("ScoreView/scoreTxt"), "0");
    EXPECT_EQ(Text("ObjectivesView/Objective1/Text"), "Overtake 2 cars");
    EXPECT_EQ(Text("ObjectivesView/Objective1/Progress"), "0/2");
    auto* view = Find("ObjectivesView")->GetComponent<ObjectivesView>();
    w->game->OnOvertakeHandler();
    // Two calls without a frame between them still count as two overtakes in one streak, which
    // pays 5 + 10 and meets both the overtake and the streak goal.
    w->game->OnOvertakeHandler();
    Run(0.5f);
    EXPECT_EQ(Text("ScoreView/scoreTxt"), "0") << "the pay counts in as its pop lands";
    // Waiting OVERTAKE_DELAY on top of the 0.5 s leaves that half second for the count-up to reach
    // 15.
    Run(ScoreView::OVERTAKE_DELAY);
    EXPECT_EQ(Text("ScoreView/scoreTxt"), "15") << "5 and 10, counted up";
    EXPECT_EQ(Text("ObjectivesView/Objective1/Progress"), "2/2");
    EXPECT_TRUE(view->Ticked(0));
    EXPECT_FALSE(view->Ticked(1)) << "a par time is ticked only at the finish";
    EXPECT_TRUE(view->Ticked(2));
    GameOver(1);
    EXPECT_TRUE(view->Ticked(1));
}

TEST_F(RaceHudTest, BonusLevelsShowTheGemCounterInsteadOfTheScore) {
    // All three goals count gems. The score view is absent because of the level type, while the
    // objectives are shown for it as for a general race.
    Start(LevelType::Bonus, 5, false, {{"gems", 40}, {"gems", 70}, {"gems", 95}});
    EXPECT_FALSE(Shown("ScoreView"));
    EXPECT_TRUE(Shown("GemsView"));
    EXPECT_TRUE(Shown("ObjectivesView"));
}
