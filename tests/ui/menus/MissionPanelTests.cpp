/*
 * Checks the missions window from a saved set of three missions: which rows can be collected, how
 * a reward is paid and how a collected row is replaced. SetUp() writes the missions into the
 * store, and OpenGarage() then loads them and opens the window. The tests press the middle row,
 * the one that is ready, and step frames through the flight of the diamonds. Both the store and
 * the user model are read, because the reward has to be saved at the press, before the flight is
 * over.
 */
#include "MenuFixture.h"

#include "progression/MissionInfo.h"
#include "ui/menus/MissionItem.h"
#include "ui/menus/MissionPanel.h"

using namespace menus_test;

namespace {

struct MissionPanelTest : MenuTest {
    // Open missions: overtakes 12/20, "Win 5 races" (300 diamonds) done, diamonds 80/200.
    void SetUp() override {
        // Has to come first: it puts a fresh store in place, so missions written earlier would be
        // lost.
        MenuTest::SetUp();
        engine::KeyValueStore::Current().SetString(
            MissionModel::KEY,
            R"({"index":4,"missions":[{"configId":3,"progress":12},{"configId":7,"progress":5},{"configId":4,"progress":80}]})");
    }
    MissionPanel* Panel() { return Find<MissionPanel>("MissionPanel"); }
    int CountNamed(const std::string& name) {
        int n = 0;
        // Destroyed objects can still be in the list, so they are left out of the count.
        for (engine::GameObject* o : m_engine.SceneObjects()) n += o->Name() == name && !o->IsDestroyed();
        return n;
    }
};

}  // namespace

TEST_F(MissionPanelTest, GarageOpensTheMissionsWhenOneIsReady) {
    OpenGarage();
    ASSERT_TRUE(Shown("MissionPanel"));
    const auto& rows = Panel()->Items();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->progressTxt->Text(), "12/20");
    EXPECT_FALSE(rows[0]->awardBtn->IsInteractable()) << "not ready";
    EXPECT_FALSE(rows[0]->IsPulsing());
    EXPECT_TRUE(rows[1]->awardBtn->IsInteractable());
    EXPECT_TRUE(rows[1]->IsPulsing());
    EXPECT_EQ(rows[1]->awardTxt->Text(), "300");
    const auto before = Vibrations();
    rows[0]->awardBtn->Click();
    // Called directly as well, so that the row's own refusal is tested and not just the disabled
    // button.
    rows[0]->OnPress();
    EXPECT_EQ(Vibrations(), before) << "a row that is not ready does nothing";
}

// The reward and the retired mission are saved together before the diamonds
// fly, so a game stopped during the flight keeps both.
TEST_F(MissionPanelTest, CollectedRewardIsSavedBeforeTheDiamondsFlyAndTheRowIsReplacedInPlace) {
    OpenGarage();
    // After the press this serves only as an address to compare with the new row.
    MissionItem* ready = Panel()->Items()[1].Get();
    engine::GameObject* container = Panel()->itemContainer.Get();
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    const long long commits = store.Commits();
    ready->awardBtn->Click();
    // The two names are added up so that the count holds whether or not a copy carries the
    // "(Clone)" suffix.
    EXPECT_EQ(CountNamed("FlyingDiamond(Clone)") + CountNamed("FlyingDiamond"), MissionPanel::FLYING_DIAMONDS);
    EXPECT_EQ(store.Commits(), commits + 1) << "the diamonds and the missions in one commit";
    EXPECT_EQ(store.GetInt(UserModel::KEY_DIAMOND), 300);
    // The comma in the search text keeps an id such as 70 from matching.
    EXPECT_EQ(store.GetString(MissionModel::KEY).find("\"configId\":7,"), std::string::npos) << "retired";
    Run(0.75f);
    EXPECT_EQ(UserModel::Instance().Diamond(), 300);
    const auto& rows = Panel()->Items();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[1].Get(), ready);
    EXPECT_NE(rows[1]->GetMissionInfo()->ConfigTpl().ID, 7);
    EXPECT_EQ(rows[1]->Object().SiblingIndex(), 1u) << "takes the old row's place on screen";
    // Still three children, so the old row has left the container and not merely the panel's list.
    EXPECT_EQ(container->ChildCount(), 3u);
    Run(0.5f);
    EXPECT_EQ(CountNamed("FlyingDiamond(Clone)") + CountNamed("FlyingDiamond"), 0) << "diamonds go when they arrive";
}

TEST_F(MissionPanelTest, RewardIsPaidEvenWhenTheWindowClosesDuringTheFlight) {
    OpenGarage();
    Panel()->Items()[1]->awardBtn->Click();
    Click("closeBtn");
    EXPECT_FALSE(Shown("MissionPanel"));
    Run(0.8f);
    EXPECT_EQ(UserModel::Instance().Diamond(), 300);
}

TEST_F(MissionPanelTest, FlightBendsToEitherSideOfTheStraightLine) {
    const engine::Vec3 s(0.0f), t(100.0f, 0.0f, 0.0f);
    const engine::Vec3 left = MissionPanel::MidPoint(s, t, 0.2f, 1.0f);
    const engine::Vec3 right = MissionPanel::MidPoint(s, t, 0.2f, -1.0f);
    EXPECT_FLOAT_EQ(left.x, 20.0f);
    // Over a distance of 100 the path is 25 off the line at a fifth of the way and 4 off it at
    // half way. The last argument's sign picks the side.
    EXPECT_NEAR(std::abs(left.y), 100.0f * 0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(left.y, -right.y);
    EXPECT_FLOAT_EQ(MissionPanel::MidPoint(s, t, 0.5f, 1.0f).y, -100.0f * 0.04f);
}

// A collected row's award connection goes with the row, whether the next
// mission takes its place or there is none left.
TEST_F(MissionPanelTest, AwardConnectionsGoWithTheirRows) {
    const struct {
        int index;
        const char* firstConfig;  // 1: the advertisement mission, open beside the others
        std::size_t rowsAfter;
    } cases[] = {{4, "3", 3u}, {34, "1", 2u}};
    // With index 4 another mission follows and the rows stay at three; with index 34 none does and
    // two remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        engine::KeyValueStore::Current().SetString(
            MissionModel::KEY, R"({"index":)" + std::to_string(c.index) + R"(,"missions":[{"configId":)" + c.firstConfig +
                                   R"(,"progress":0},{"configId":7,"progress":5},{"configId":4,"progress":80}]})");
        // Without this the second pass would go on with the missions held in memory and not read
        // the text just stored.
        MissionModel::DestroyInstance();
        LevelStarsModel::DestroyInstance();
        OpenGarage();
        ASSERT_EQ(Panel()->AwardConnections(), 3u);
        Panel()->Items()[1]->awardBtn->Click();
        Run(0.1f);
        EXPECT_EQ(Panel()->Items().size(), c.rowsAfter);
        // One connection for each row: a count above the rows would mean that the collected row
        // left its own behind.
        EXPECT_EQ(Panel()->AwardConnections(), c.rowsAfter);
    }
}
