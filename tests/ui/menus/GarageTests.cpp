/*
 * Drives the loaded garage screen with swipes, clicks and model changes, then checks that the car
 * models, the list entries, the display and the main button agree. State set before OpenGarage()
 * tests how the screen is first drawn; state changed afterwards tests how it follows. Time passes
 * only when a test steps frames, so a check with no frames before it needs its result within the
 * call itself. The current car is the one being looked at, while the selected car carries the
 * chosen sign, and browsing can separate the two.
 */
#include "MenuFixture.h"

#include <algorithm>

#include "ui/theme/Palette.h"

#include "engine/input/InputModule.h"
#include "ui/menus/AttentionPulse.h"
#include "ui/menus/BottomPanel.h"
#include "ui/menus/CarItem.h"
#include "ui/menus/GarageCar.h"
#include "ui/menus/MainScene.h"
#include "ui/menus/MainSceneInteractive.h"
#include "ui/theme/ButtonSkin.h"

using namespace menus_test;
using engine::GameObject;
using engine::Vec2;

namespace {

struct GarageTest : MenuTest {
    MainSceneInteractive* Swipes() { return Find<MainSceneInteractive>("SwipeArea"); }
    // Press and release share one height, with no frame between them. A negative dx goes to the
    // next id, a positive one to the previous.
    void Swipe(float dx) {
        Swipes()->OnPointerDown(Vec2(270.0f, 600.0f));
        Swipes()->OnPointerUp(Vec2(270.0f + dx, 600.0f));
    }
    int ShownId() { return Find<MainScene>("MainScene")->CurrentCarId(); }
    CarItem* Item(int id) { return Find<CarItem>("CarItem" + std::to_string(id)); }
};

}  // namespace

// The limit is exclusive: 30 pixels leaves car 2 in place and 31 moves it. The last two cases show
// that the row does not wrap, so car 1 and car 14 stay put.
TEST_F(GarageTest, SwipesLongerThanThirtyPixelsBrowseWithinTheRow) {
    OpenGarage();
    const struct {
        float dx;
        int from, to;
    } cases[] = {{30.0f, 2, 2}, {-30.0f, 2, 2}, {-31.0f, 2, 3}, {31.0f, 2, 1}, {31.0f, 1, 1}, {-31.0f, 14, 14}};
    for (const auto& c : cases) {
        CarsModel::Instance().SetCurrentCar(Car(c.from), 0);
        Run(0.05f);
        // Stops here if the display did not take up the starting car, since the swipe result would
        // then mean nothing.
        ASSERT_EQ(ShownId(), c.from);
        Swipe(c.dx);
        EXPECT_EQ(ShownId(), c.to) << "swipe " << c.dx << " from car " << c.from;
        EXPECT_EQ(CarsModel::Instance().CurrentCarInfo(), Car(c.to));
    }
}

TEST_F(GarageTest, BrowsingOntoALockedCarMakesItCurrentButNotSelected) {
    OpenGarage();
    Swipe(-100.0f);
    Run(0.6f);
    EXPECT_EQ(CarsModel::Instance().CurrentCarInfo(), Car(2));
    EXPECT_EQ(CarsModel::Instance().SelectedCarInfo(), Car(1));
    EXPECT_TRUE(Item(2)->SelectedFrame->ActiveSelf());
    EXPECT_FALSE(Item(2)->SelectedSign->ActiveSelf());
    EXPECT_TRUE(Item(1)->SelectedSign->ActiveSelf());
    // The scale is compared with its final value, so the 0.6 s above must outlast any growth of
    // the entry.
    EXPECT_FLOAT_EQ(Item(2)->GetTransform().LocalScale().x, CarItem::CURRENT_SCALE);
    EXPECT_FLOAT_EQ(Item(1)->GetTransform().LocalScale().x, 1.0f);
    EXPECT_FALSE(Shown("StartBtn"));
    EXPECT_TRUE(Shown("GemProgressBtn"));
    // The display's spot lights follow the shown car; the lock hovers over it.
    auto* shown = Find<GarageCar>("GarageCar2");
    EXPECT_TRUE(shown->Selected());
    EXPECT_FALSE(Find<GarageCar>("GarageCar1")->Selected());
    EXPECT_TRUE(shown->Object().FindChild(GarageCar::LOCK)->ActiveSelf());
}

TEST_F(GarageTest, ProgressButtonShowsTheBalanceAgainstThePriceAndFollowsDiamonds) {
    UserModel::Instance().SetDiamond(350);
    CarsModel::Instance().SetCurrentCar(Car(3), 0);  // 1200 diamonds
    OpenGarage();
    EXPECT_EQ(TextOf("GemProgressTxt"), "350/1200");
    // 350 / 1200 is about 0.292, inside the 0.005 allowed around 0.29.
    EXPECT_NEAR(Find<engine::UIImage>("GemProgressImg")->FillAmount(), 0.29f, 0.005f);
    UserModel::Instance().AddDiamonds(100);
    EXPECT_EQ(TextOf("GemProgressTxt"), "450/1200");
    // 450 + 800 = 1250 covers the price of 1200, so the unlock button replaces the progress button
    // without a frame being run.
    UserModel::Instance().AddDiamonds(800);
    EXPECT_TRUE(Shown("UnlockBtn"));
    EXPECT_FALSE(Shown("GemProgressBtn"));
    EXPECT_EQ(TextOf("UnlockPriceTxt"), "1200");
    EXPECT_FALSE(Item(3)->LockCover->ActiveSelf()) << "affordable now";
}

TEST_F(GarageTest, UnlockHappensWhileTheScreenIsBlackAndSelectsTheCar) {
    UserModel::Instance().SetDiamond(1000);
    // Made current before the garage opens, so the screen starts on a car that 1000 diamonds can
    // already buy.
    CarsModel::Instance().SetCurrentCar(Car(2), 0);  // 800 diamonds
    OpenGarage();
    Click("UnlockBtn");
    Run(0.9f);
    EXPECT_TRUE(Car(2)->Locked()) << "not before the darkest moment";
    EXPECT_TRUE(Shown("blockImg"));
    // Brings the time since the click to about 1.1 s, so the unlock has to fall between 0.9 s and
    // here. The price leaves the balance in the same window: 1000 - 800 = 200.
    Run(0.2f);
    EXPECT_FALSE(Car(2)->Locked());
    EXPECT_EQ(UserModel::Instance().Diamond(), 200);
    EXPECT_EQ(CarsModel::Instance().CurrentCarInfo(), Car(2));
    EXPECT_EQ(CarsModel::Instance().SelectedCarInfo(), Car(2));
    EXPECT_FALSE(Object("GarageCar2")->FindChild(GarageCar::LOCK)->ActiveSelf());
    EXPECT_FALSE(Item(2)->LockGroup->ActiveSelf());
    EXPECT_TRUE(Item(2)->SelectedSign->ActiveSelf());
    EXPECT_TRUE(Shown("StartBtn"));
    EXPECT_EQ(TextOf("StartBtnTxt"), "Level 1");
    Run(1.0f);
    EXPECT_FALSE(Shown("blockImg"));
}

TEST_F(GarageTest, StartButtonNamesTheLevelAndTakesTheChaseLook) {
    UserModel::Instance().SetCurrentLevel(7);  // "First Pursuit", the first chase level
    OpenGarage();
    // Levels are counted from zero in the model and from one on the button, so level 7 reads
    // "Level 8".
    EXPECT_EQ(TextOf("StartBtnTxt"), "Level 8:Chase");
    const engine::UIImage* look = Find<engine::UIImage>("StartBtn");
    EXPECT_EQ(look->colour, ButtonSkin::CHASE.top);
    EXPECT_EQ(look->gradientBottom, ButtonSkin::CHASE.bottom);
}

TEST_F(GarageTest, TheLevelButtonShowsTheLevelsBestStarsAndTheTotal) {
    UserModel::Instance().SetCurrentLevel(7);
    // Two stars for the current level and three for another give the total of 5. Star3 must stay
    // unlit, which would fail if the button took the other level's result.
    LevelStarsModel::Instance().Record(7, 2);
    LevelStarsModel::Instance().Record(1, 3);
    OpenGarage();
    EXPECT_EQ(TextOf("starsTotalTxt"), "5");
    EXPECT_EQ(Object("LevelStars")->FindChild("Star2")->GetComponent<engine::UIImage>()->colour, Palette::GOLD);
    EXPECT_NE(Object("LevelStars")->FindChild("Star3")->GetComponent<engine::UIImage>()->colour, Palette::GOLD);
}

TEST_F(GarageTest, ClickingTheShownCarsEntryDoesNothing) {
    OpenGarage();
    int showCar = 0;
    // Added after the garage has opened, so anything sent during loading is not counted.
    Dispatcher::Instance().AddObserver(GameObject::Create("Probe"), EventName::SHOW_CAR, [&](const std::any&) { ++showCar; });
    const auto before = Vibrations();
    Click("CarItem1");
    EXPECT_EQ(Vibrations(), before);
    EXPECT_EQ(showCar, 0);
    // The counterpart to the click above: another car's entry does vibrate and does reach the
    // probe, so the zero before it was not due to a deaf observer.
    Click("CarItem2");
    EXPECT_EQ(Vibrations(), before + 1);
    EXPECT_GT(showCar, 0);
    EXPECT_EQ(CarsModel::Instance().CurrentCarInfo(), Car(2));
}

// The list centres the shown entry as far as its ends allow, so the last car's
// entry is scrolled fully into view (not short of it).
TEST_F(GarageTest, ListScrollsTheLastCarsEntryIntoView) {
    OpenGarage();
    Click("CarItem14");
    Run(0.6f);
    auto* list = Find<engine::UIScrollView>("CarsScrollRect");
    // A normalized position of 1 is the far end of the list.
    EXPECT_NEAR(list->HorizontalNormalizedPosition(), 1.0f, 0.01f);
    EXPECT_EQ(Find<MainScene>("MainScene")->CurrentCarId(), 14) << "the display follows the list";
}

// What only calls for attention (the level button's breath, a locked car's
// spinning padlock) moves while the player is about and holds still once the
// garage is left alone, so that its window can rest; a touch wakes it.
TEST_F(GarageTest, TheLevelButtonAndThePadlocksHoldStillWhenTheGarageIsLeftAlone) {
    engine::Input& input = m_engine.AddModule<engine::InputModule>()->State();
    OpenGarage();
    engine::Transform& button = Object("StartBtn")->GetTransform();
    engine::Transform& padlock = Object("GarageCar14")->FindChild(GarageCar::LOCK)->GetTransform();
    // Steps the frames itself instead of calling Run(), because the breath rises and falls and a
    // single reading at the end could miss its peak.
    auto largestScale = [&](float seconds) {
        float largest = 0.0f;
        for (float t = 0.0f; t < seconds; t += FRAME) {
            m_engine.RunFrame(FRAME);
            largest = std::max(largest, button.LocalScale().x);
        }
        return largest;
    };
    EXPECT_GT(largestScale(1.2f), 1.03f) << "the button breathes at first";
    Run(PlayerIdle::SETTLE_AFTER + AttentionPulse::SETTLE_TIME);
    // Taken only after the idle wait and the settling time have both passed, as the padlock may
    // still turn until then.
    const engine::Quat turned = padlock.LocalRotation();
    EXPECT_EQ(largestScale(2.0f), 1.0f) << "settled, the button keeps its size";
    EXPECT_EQ(padlock.LocalRotation(), turned) << "and the padlock its angle";

    // Held down over a few frames before the release, so that per-frame code gets to see the
    // touch.
    input.Press(engine::PointerHolder::Mouse);
    Run(0.05f);
    input.Release(engine::PointerHolder::Mouse);
    EXPECT_GT(largestScale(1.2f), 1.03f) << "a touch starts the breath again";
    EXPECT_NE(padlock.LocalRotation(), turned) << "and the padlock turns";
}
