/*
 * Checks what the garage does when a price is tapped with too few diamonds: a notice names the
 * missing amount, nothing is bought, and a video can be taken instead. Each test starts with 100
 * diamonds and calls Open() itself, which leaves time to choose the current car first.
 */
#include "MenuFixture.h"

#include "engine/ui/UIImage.h"
#include "foundation/GameConsts.h"
#include "ui/menus/BottomPanel.h"
#include "ui/menus/CarUpgradeItem.h"
#include "ui/menus/ShortfallNotice.h"
#include "ui/theme/ButtonSkin.h"

using namespace menus_test;

namespace {

struct ShortfallTest : MenuTest {
    void SetUp() override {
        MenuTest::SetUp();
        // Follows the base set-up, which destroys the user model and would discard an earlier
        // balance.
        UserModel::Instance().SetDiamond(100);
    }
    void Open() {
        OpenGarage();
        Click("closeBtn");  // the missions window, open while the advertisement mission is
    }
    // Static, so that its address fits the plain function pointer in the case table below.
    static void PressPlus() { Find<CarUpgradeItem>("SpeedItem")->UpgradeBtn->GetComponent<engine::UIButton>()->Click(); }
    static engine::UIImage* PlusLook() { return Find<CarUpgradeItem>("SpeedItem")->UpgradeBtn->GetComponent<engine::UIImage>(); }
};

}  // namespace

// An upgrade's "+" and a locked car's price, tapped short of diamonds, say
// how many are missing; nothing is bought.
TEST_F(ShortfallTest, TapShortOfDiamondsSaysHowManyAreMissing) {
    // The message gives the price less the balance: 400 - 100 = 300 and 800 - 100 = 700.
    const struct {
        const char* what;
        int car;
        void (*tap)();
        const char* message;
    } cases[] = {
        {"upgrade", 1, &ShortfallTest::PressPlus, "300 more diamonds needed"},  // speed costs 400
        {"unlock", 2, [] { Click("GemProgressBtn"); }, "700 more diamonds needed"},  // the second car costs 800
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CarsModel::Instance().SetCurrentCar(Car(c.car), 0);
        Open();
        EXPECT_FALSE(Shown("ShortfallNotice"));
        const int level = Car(1)->SpeedLevel();
        c.tap();
        EXPECT_TRUE(Shown("ShortfallNotice"));
        EXPECT_EQ(TextOf("shortfallTxt"), c.message);
        // Balance, speed level and lock are checked in both cases, so neither tap may cause the
        // other's purchase.
        EXPECT_EQ(UserModel::Instance().Diamond(), 100);
        EXPECT_EQ(Car(1)->SpeedLevel(), level);
        EXPECT_TRUE(Car(2)->Locked());
        Run(ShortfallNotice::SHOW_TIME + 0.1f);
        EXPECT_FALSE(Shown("ShortfallNotice")) << "goes by itself";
    }
}

TEST_F(ShortfallTest, PlusIsGreyWhileShortAndAnAffordableOneShowsNoNotice) {
    Open();
    EXPECT_EQ(PlusLook()->colour, ButtonSkin::DISABLED.top);
    // Makes 1000 diamonds, enough for the 400 that the first speed level costs.
    UserModel::Instance().AddDiamonds(900);
    Run(0.1f);
    EXPECT_EQ(PlusLook()->colour, ButtonSkin::SUCCESS.top);
    PressPlus();
    EXPECT_EQ(Car(1)->SpeedLevel(), 1);
    EXPECT_FALSE(Shown("ShortfallNotice"));
}

TEST_F(ShortfallTest, NoticeOffersTheDiamondVideo) {
    Open();
    PressPlus();
    Click("shortfallAdBtn");
    EXPECT_FALSE(Shown("ShortfallNotice"));
    // Saved the moment the video is earned (the desktop services reward at once).
    EXPECT_EQ(engine::KeyValueStore::Current().GetInt(UserModel::KEY_DIAMOND), 100 + GameConsts::GEM_AD_REWARD);
    Run(0.4f);
    // The store was read straight after the click; the model is given 0.4 s to show the same sum.
    EXPECT_EQ(UserModel::Instance().Diamond(), 100 + GameConsts::GEM_AD_REWARD);
}
