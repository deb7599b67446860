/*
 * Exercises the garage's currency bar and its three upgrade items, setting up the models first and
 * then reading texts, colours, widths and saved values back from the interface. Balances, levels
 * and unlocks are put in place before the garage is opened, so its panels start from them. Shown
 * amounts and bars move over time, so tests let some seconds run before reading a final value.
 */
#include "MenuFixture.h"

#include "foundation/GameConsts.h"
#include "ui/menus/CarUpgradeItem.h"
#include "ui/menus/TopPanel.h"

using namespace menus_test;

namespace {

struct CurrencyTest : MenuTest {
    TopPanel* Bar() { return Find<TopPanel>("TopPanel"); }
    CarUpgradeItem* Item(const std::string& name) { return Find<CarUpgradeItem>(name); }
};

}  // namespace

TEST_F(CurrencyTest, DiamondsCountDownWithoutVibrationAndUpWithFive) {
    UserModel::Instance().SetDiamond(1000);
    OpenGarage();
    EXPECT_EQ(TextOf("DiamondTxt"), "1000");
    const auto before = Vibrations();
    ASSERT_TRUE(UserModel::Instance().TakeDiamonds(450));
    // Partway through the count from 1000 to 1000 - 450 = 550, the shown number must lie strictly
    // between the two. By 0.55 seconds in all it has arrived.
    Run(0.25f);
    EXPECT_GT(Bar()->ShownDiamonds(), 550);
    EXPECT_LT(Bar()->ShownDiamonds(), 1000);
    Run(0.3f);
    EXPECT_EQ(TextOf("DiamondTxt"), "550");
    EXPECT_EQ(Vibrations(), before);

    // 550 + 300 = 850, and this time the vibration counter must rise by GAIN_VIBRATIONS, measured
    // from before the spending.
    UserModel::Instance().AddDiamonds(300);
    Run(0.6f);
    EXPECT_EQ(TextOf("DiamondTxt"), "850");
    EXPECT_EQ(Vibrations(), before + TopPanel::GAIN_VIBRATIONS);
}

// The bar's advertisements pay as the video closes with its reward, so a game
// closed or killed straight after keeps what the player watched for.
TEST_F(CurrencyTest, AdvertisementRewardIsSavedAsTheVideoCloses) {
    UserModel::Instance().SetDiamond(100);
    OpenGarage();
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    Click("diamondAdBtn");
    // The store is read right after the click, ahead of the Run below, so a reward that was saved
    // only when the count ends would fail here.
    EXPECT_EQ(store.GetInt(UserModel::KEY_DIAMOND), 100 + GameConsts::GEM_AD_REWARD);
    Click("cardAdBtn");
    EXPECT_EQ(store.GetInt(UserModel::KEY_CARD), GameConsts::DEFAULT_CARD + GameConsts::CARD_AD_REWARD);
    Run(1.0f);
    EXPECT_EQ(UserModel::Instance().Diamond(), 100 + GameConsts::GEM_AD_REWARD) << "paid once";
    EXPECT_EQ(UserModel::Instance().Card(), GameConsts::DEFAULT_CARD + GameConsts::CARD_AD_REWARD);
    EXPECT_EQ(TextOf("DiamondTxt"), std::to_string(100 + GameConsts::GEM_AD_REWARD));
}

TEST_F(CurrencyTest, BarMovesToTheTopOnlyOnTallScreens) {
    // Height over width decides: 2160 / 1080 is exactly 2 and not yet tall, while 2340 / 1080 is
    // about 2.17 and is.
    const struct {
        float w, h;
        bool tall;
    } cases[] = {{540, 960, false}, {1080, 1920, false}, {1080, 2160, false}, {1080, 2340, true}};
    for (const auto& c : cases) EXPECT_EQ(TopPanel::IsTallScreen(c.w, c.h), c.tall) << c.w << "x" << c.h;
}

TEST_F(CurrencyTest, LockedCarShowsItsBarsButNoButtons) {
    // Car 2 has not been unlocked at this point, yet it can be the current car and be looked at in
    // the garage.
    CarsModel::Instance().SetCurrentCar(Car(2), 0);
    OpenGarage();
    for (const char* name : {"SpeedItem", "HandlingItem", "ArmorItem"}) {
        CarUpgradeItem* item = Item(name);
        EXPECT_FALSE(item->UpgradeBtn->ActiveSelf()) << name;
        EXPECT_FALSE(item->AdBtn->ActiveSelf()) << name;
        EXPECT_FALSE(item->UpgradeEff->ActiveSelf()) << name;
        EXPECT_FALSE(item->ProgressTipImg->Object().ActiveSelf()) << name;
        EXPECT_FALSE(item->CostTxt->Object().ActiveSelf()) << name;
        EXPECT_GT(item->ProgressImg->GetComponent<engine::UIElement>()->Size().x, 0.0f) << name;
    }
    EXPECT_EQ(TextOf("CarName"), Car(2)->Tpl().Name);
}

TEST_F(CurrencyTest, TopLevelShowsTheMaxFlagAndNoNextLevel) {
    UserModel::Instance().SetDiamond(100000);
    // Each call raises the speed by one level, so MAX_LEVEL calls take a new car to the top; a
    // refused step stops the test.
    for (int i = 0; i < CarInfo::MAX_LEVEL; ++i) ASSERT_TRUE(Car(1)->UpgradeSpeed(true));
    OpenGarage();
    CarUpgradeItem* speed = Item("SpeedItem");
    EXPECT_TRUE(speed->MaxFlag->ActiveSelf());
    EXPECT_FALSE(speed->UpgradeBtn->ActiveSelf());
    EXPECT_FALSE(speed->AdBtn->ActiveSelf());
    EXPECT_FALSE(speed->ProgressTipImg->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(speed->CalcWidth(), speed->TopWidth()) << "level 10 is the car's top value";
    // Handling was not upgraded, so its flag stays hidden: the top level is judged for each item
    // separately.
    EXPECT_FALSE(Item("HandlingItem")->MaxFlag->ActiveSelf());
}

TEST_F(CurrencyTest, UpgradeIsPaidAndAShortBalanceShowsARedPrice) {
    // The first speed upgrade takes 400 of the 450. The 50 left don't cover the next one, which
    // turns its price to the UNAFFORDABLE colour.
    UserModel::Instance().SetDiamond(450);
    OpenGarage();
    CarUpgradeItem* speed = Item("SpeedItem");
    // Measured before the click, since the bar's width has to grow past it.
    const float before = speed->CalcWidth();
    Click("UpgradeBtn");  // the speed item's, the first of the three
    Run(0.4f);
    EXPECT_EQ(Car(1)->SpeedLevel(), 1);
    EXPECT_EQ(UserModel::Instance().Diamond(), 50);
    EXPECT_GT(speed->ProgressImg->GetComponent<engine::UIElement>()->Size().x, before);
    EXPECT_EQ(speed->CostTxt->colour, CarUpgradeItem::UNAFFORDABLE);
    EXPECT_FALSE(speed->UpgradeEff->ActiveSelf());
}

TEST_F(CurrencyTest, AdvertisementOfferOnHandlingShowsOnEveryUnlockedCar) {
    UserModel::Instance().SetDiamond(800);
    // Unlocking takes all 800, so the balance is 0 from here on and no upgrade below can be paid
    // for.
    ASSERT_TRUE(Car(2)->UnlockCar());
    // The middle flag is the one for handling, and it is set on every car, not just the current
    // one.
    for (const auto& car : Cars()) car->UpdateAdUpgradeFlags(false, true, false);
    OpenGarage();
    for (int id : {1, 2}) {
        // The car is switched while the garage is open, so the items have to follow the change.
        // The loop leaves car 2 current, and the upgrade checked at the end relies on that.
        CarsModel::Instance().SetCurrentCar(Car(id), 0);
        CarUpgradeItem* handling = Item("HandlingItem");
        EXPECT_TRUE(handling->AdBtn->ActiveSelf()) << id;
        EXPECT_FALSE(handling->UpgradeBtn->ActiveSelf()) << id;
        EXPECT_EQ(handling->CostTxt->colour, engine::Vec4(1.0f)) << "white although the balance is 0";
        EXPECT_TRUE(Item("SpeedItem")->UpgradeBtn->ActiveSelf()) << id;
        EXPECT_TRUE(Item("ArmorItem")->UpgradeBtn->ActiveSelf()) << id;
    }
    // A rewarded advertisement upgrades for free (the desktop services reward at once).
    Item("HandlingItem")->AdBtn->GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(Car(2)->HandlingLevel(), 1);
    EXPECT_EQ(UserModel::Instance().Diamond(), 0);
}
