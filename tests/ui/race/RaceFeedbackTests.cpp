// The feedback by the player car: the overtake pops and their flight to the
// running total, the broken-streak effect, and the red edge flash of a hit.
#include "ui/race/RaceHudFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "ui/race/CarPop.h"
#include "ui/race/HitFlash.h"
#include "ui/race/OvertakePops.h"

using namespace hud_test;
using engine::Vec2;
using engine::Vec3;

namespace {

// A general race seen by a camera behind and above the player car, as the
// race camera frames it.
struct RaceFeedbackTest : RaceHudTest {
    // Start has to come first, as it replaces the whole world and creates the player whose
    // position places the camera. The camera is posed once and gets no follow component, so the
    // view stays fixed while the car moves.
    void StartSeen() {
        Start(LevelType::General);
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->GetTransform().SetPositionAndRotation(player->Position() + Vec3(0.0f, 6.0f, -9.0f),
                                                   engine::math::FromEuler(Vec3(20.0f, 0.0f, 0.0f)));
        cam->AddComponent<engine::Camera>();
        Frames(1);
    }
    OvertakePops* Pops() const { return Find("Feedback")->GetComponent<OvertakePops>(); }
    // Counts the direct children by name, whatever their phase, so a pop still in flight counts
    // and 0 means its object is gone, not just hidden.
    int PopCount() const {
        int n = 0;
        for (engine::GameObject* c : Find("Feedback")->Children()) n += c->Name() == "OvertakePop" ? 1 : 0;
        return n;
    }
    static Vec2 ScreenCentre(const engine::GameObject& o) {
        auto* rect = o.GetComponent<engine::UIElement>();
        return engine::ui::Apply(rect->ToScreen(), rect->Rect().Center());
    }
    // Needs a main camera, so StartSeen must have run. The viewport point is a fraction of the
    // screen: (0.5, 0.4) on a 540x960 screen becomes (270, 384), with y growing upward like the UI
    // positions it is compared with.
    Vec2 CarOnScreen() const {
        const Vec3 v = engine::Camera::Main()->WorldToViewportPoint(player->Position());
        return Vec2(v) * engine::UIModule::CurrentScreenSize();
    }
};

}  // namespace

TEST_F(RaceFeedbackTest, EachOvertakePopsItsPayAndComboOverTheCarAndSendsTheLastOneOff) {
    StartSeen();
    // One full cycle of the streak: the pay rises by 5 up to 15, and the fourth overtake starts
    // again at 5 with the combo label hidden.
    const struct {
        const char* pay;
        bool combo;
        const char* comboText;
    } steps[] = {{"+5", false, ""}, {"+10", true, "Combo x2"}, {"+15", true, "Combo x3"}, {"+5", false, ""}};
    CarPop* previous = nullptr;
    for (const auto& s : steps) {
        w->game->OnOvertakeHandler();
        // Long enough for the new pop to reach Hold, and short enough that the streak goes on and
        // the older pop is still in flight when its phase is read below.
        Run(0.3f);
        CarPop* pop = Pops()->Current();
        ASSERT_NE(pop, nullptr) << s.pay;
        EXPECT_EQ(pop->CurrentPhase(), CarPop::Phase::Hold);
        engine::GameObject& o = pop->Object();
        EXPECT_EQ(o.FindChild("PayTxt")->GetComponent<engine::UIText>()->Text(), s.pay);
        EXPECT_EQ(o.FindChild("PopCombo")->ActiveSelf(), s.combo) << s.pay;
        if (s.combo) {
            EXPECT_EQ(o.FindChild("PopCombo/PopComboTxt")->GetComponent<engine::UIText>()->Text(), s.comboText);
        }
        if (previous) {
            EXPECT_EQ(previous->CurrentPhase(), CarPop::Phase::Fly) << "the newer pop takes the car's place";
        }
        previous = pop;
    }
    Run(1.5f);
    EXPECT_EQ(PopCount(), 0) << "every pop has flown and gone";
}

TEST_F(RaceFeedbackTest, APopStandsJustAboveTheCarThenFliesToTheRunningTotalAndBumpsIt) {
    StartSeen();
    ASSERT_TRUE(Shown("ScoreView/scoreTxt"));
    auto* total = Find("ScoreView/scoreTxt")->GetComponent<engine::UIElement>();
    w->game->OnOvertakeHandler();
    Run(0.3f);
    CarPop* pop = Pops()->Current();
    ASSERT_NE(pop, nullptr);
    const Vec2 held = pop->GetComponent<engine::UIElement>()->ScreenPosition();
    const Vec2 car = CarOnScreen();
    EXPECT_GT(held.y, car.y) << "above the car";
    EXPECT_LT(held.y - car.y, engine::UIModule::CurrentScreenSize().y * 0.25f) << "and close to it";
    EXPECT_NEAR(held.x, car.x, 40.0f);

    const Vec2 target = ScreenCentre(total->Object());
    // Starts from the held distance, so the value can only shrink and a pop that never moved would
    // fail the 15% check.
    float closest = glm::distance(held, target);
    // The Ref turns false once the pop is destroyed, which ends the loop; the limit of 120 frames
    // ends it if the pop never goes.
    engine::Ref<CarPop> flying = pop;
    for (int frame = 0; flying && frame < 120; ++frame) {
        // Measured before the frame is run, because that frame may destroy the pop. For a flight
        // of 600 pixels the nearest approach must be under 90.
        closest = std::min(closest, glm::distance(flying->GetComponent<engine::UIElement>()->ScreenPosition(), target));
        Frames(1);
    }
    EXPECT_FALSE(flying) << "gone after its flight";
    EXPECT_LT(closest, 0.15f * glm::distance(held, target)) << "flew to the total before it went";
    Frames(1);
    EXPECT_GT(total->GetTransform().LocalScale().x, 1.0f) << "the total is bumped as the pop lands";
    Run(0.3f);
    EXPECT_EQ(total->GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(RaceFeedbackTest, ABrokenStreakShowsItsEffectOverTheCarButATimeOutDoesNot) {
    StartSeen();
    w->game->OnOvertakeHandler();
    Run(RaceView::TIME_CONTINUOUS_OVERTAKE + 0.5f);  // the streak timed out
    // A missing object is expected here, not merely a hidden one: the effect is not created for a
    // time-out.
    EXPECT_EQ(Find("BrokenStreak"), nullptr);

    w->game->OnOvertakeHandler();
    Run(0.2f);
    w->game->OnImpactOppositeCarHandler();
    Frames(2);
    ASSERT_TRUE(Shown("BrokenStreak"));
    EXPECT_EQ(Text("BrokenStreak/Pill/LostTxt"), "Streak lost");
    EXPECT_FALSE(Find("BrokenStreak")->GetComponent<engine::UIElement>()->IsHidden()) << "the car is in view";
    // Current() still returns the pop after it has left its place, so the phase tells that it has
    // made way.
    EXPECT_EQ(Pops()->Current()->CurrentPhase(), CarPop::Phase::Fly) << "the pay pop made way";
    Run(1.5f);
    EXPECT_EQ(Find("BrokenStreak"), nullptr) << "a short effect";
}

TEST_F(RaceFeedbackTest, AHitFlashesTheScreensEdgesBrieflyWithoutCatchingTaps) {
    Start(LevelType::General);
    auto* flash = Find("Feedback")->GetComponent<HitFlash>();
    EXPECT_FALSE(Shown("HitFlash"));
    player->TakeDamage(1000.0f);
    // The flash is near its peak after FLASH_IN; the wide tolerance leaves room for whole frames
    // overshooting the exact moment.
    Run(HitFlash::FLASH_IN);
    EXPECT_TRUE(Shown("HitFlash"));
    EXPECT_NEAR(flash->Strength(), 1.0f, 0.3f);
    Tap("pauseBtn");
    EXPECT_TRUE(w->game->Paused()) << "the flash let the tap through";
    ui->OnPausePanelHide();
    Run(HitFlash::FLASH_TIME);
    EXPECT_FALSE(Shown("HitFlash"));
    EXPECT_EQ(flash->Strength(), 0.0f);
}

TEST_F(RaceFeedbackTest, TheStartScreensBackgroundRaceShowsNoPopAndNoFlash) {
    Start(LevelType::General, 1, true);
    // Both triggers are fired, and PopCount still looks up the Feedback object, so that object has
    // to exist in the background race too.
    w->game->OnOvertakeHandler();
    player->TakeDamage(1000.0f);
    Frames(2);
    EXPECT_EQ(PopCount(), 0);
    EXPECT_FALSE(Shown("HitFlash"));
}
