// What a won race pays, through the result the game holds: the arithmetic of
// each kind, one commit per payment, nothing paid twice, and a result left
// on its panel paid at the next start.
#include "race/RaceResult.h"

#include <gtest/gtest.h>

#include "progression/LevelKind.h"
#include "progression/LevelStarsModel.h"
#include "progression/ProgressionFixture.h"

using engine::KeyValueStore;

namespace {

// Sets the ID and kind and leaves the other columns at their defaults. A test that needs
// objectives or a star bonus fills them in on the returned row.
LevelTplData Row(int id, LevelType type) {
    LevelTplData row;
    row.ID = id;
    row.Type = static_cast<int>(type);
    return row;
}

// One way of winning a race. shownFirst is what RaceDiamonds() gives right after Won; diamonds and
// cards are the totals Collect must pay, with any doubling already in them; missions says whether
// the payment changes the stored mission text.
struct PayCase {
    const char* what;
    LevelTplData row;
    int raceDiamonds;
    bool doubled;
    int shownFirst, diamonds, cards;
    bool missions;
};

class RaceResultPays : public progression_test::ProgressionTest, public ::testing::WithParamInterface<PayCase> {};

// The race is won on level 4, the player's current one, so the payment must also move the player
// on to level 5. Diamonds are compared as absolute totals, which relies on the fixture starting
// the user with none; cards are compared with the count read beforehand.
TEST_P(RaceResultPays, TheKindsArithmeticInOneCommitAndOnlyOnce) {
    const PayCase& c = GetParam();
    UserModel& user = UserModel::Instance();
    user.SetCurrentLevel(4);
    const int cardsBefore = user.Card();
    const std::string missionsBefore = Store().GetString(MissionModel::KEY);
    RaceResult result = RaceResult::Won(LevelKind::Of(c.row), c.row, 4, c.raceDiamonds);
    EXPECT_EQ(result.RaceDiamonds(), c.shownFirst);
    EXPECT_TRUE(Store().HasKey(RaceResult::KEY_PENDING)) << "saved as pending at the finish";
    if (c.doubled) {
        EXPECT_TRUE(result.Double());
        EXPECT_FALSE(result.Double()) << "once";
    }
    EXPECT_EQ(result.Diamonds(), c.diamonds);
    EXPECT_EQ(result.Cards(), c.cards);

    // Read after Won and Double, because saving the pending result may commit as well. The
    // difference then counts Collect's own write alone.
    const long long commits = Store().Commits();
    EXPECT_TRUE(result.Collect());
    EXPECT_EQ(Store().Commits(), commits + 1) << "diamonds, cards, level, missions and the pending result together";
    EXPECT_EQ(user.Diamond(), c.diamonds);
    EXPECT_EQ(user.Card(), cardsBefore + c.cards);
    EXPECT_EQ(user.CurrentLevel(), 5);
    EXPECT_EQ(Store().GetString(MissionModel::KEY) != missionsBefore, c.missions);
    EXPECT_FALSE(Store().HasKey(RaceResult::KEY_PENDING));

    // A collected result refuses doubling too, so the amount can't grow after it has been paid.
    EXPECT_FALSE(result.Collect()) << "a second collect pays nothing";
    EXPECT_FALSE(result.Double());
    EXPECT_EQ(user.Diamond(), c.diamonds);
    EXPECT_EQ(user.CurrentLevel(), 5);
    // The pending key went in the same commit as the payment, so the next start finds nothing left
    // to pay and the saved total stays as it was.
    Relaunch();
    EXPECT_FALSE(RaceResult::PayPending());
    EXPECT_EQ(UserModel::Instance().Diamond(), c.diamonds) << "saved";
}

// A chase race that earned 5 is raised to 10, pays 20 with 2 cards, and doubled pays 40 with 4. A
// bonus race of 0 is raised to 10. The row with ID 0 pays its 35 but leaves the missions alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RaceResultPays,
    ::testing::Values(PayCase{"General", Row(3, LevelType::General), 37, false, 37, 37, 0, true},
                      PayCase{"GeneralDoubled", Row(3, LevelType::General), 37, true, 37, 74, 0, true},
                      PayCase{"ChaseRaisedToTheFloor", Row(7, LevelType::Chase), 5, false, 10, 20, 2, true},
                      PayCase{"ChaseDoubled", Row(7, LevelType::Chase), 5, true, 10, 40, 4, true},
                      PayCase{"BonusOfNothing", Row(5, LevelType::Bonus), 0, false, 10, 10, 0, true},
                      PayCase{"Teaching", Row(0, LevelType::General), 35, false, 35, 35, 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

using RaceResultLeft = progression_test::ProgressionTest;

// Forfeit uses the result up in memory and removes its stored copy, so neither Collect now nor
// PayPending after a relaunch pays the 50.
TEST_F(RaceResultLeft, AForfeitPaysNothingAndClearsThePendingResult) {
    RaceResult result = RaceResult::Won(LevelKind::General(), Row(3, LevelType::General), 2, 50);
    result.Forfeit();
    EXPECT_FALSE(result.Collect());
    EXPECT_FALSE(Store().HasKey(RaceResult::KEY_PENDING));
    Relaunch();
    EXPECT_FALSE(RaceResult::PayPending());
    EXPECT_EQ(UserModel::Instance().Diamond(), 0);
}

// The inner scope drops the result uncollected, so the payment has to come from the stored copy,
// which must already hold the doubling. The chase kind turns 30 into 60 and doubling makes it 120,
// with 4 cards; level 6 leads on to 7.
TEST_F(RaceResultLeft, AResultLeftOnItsPanelIsPaidOnceAtTheNextStartAsCollectWould) {
    {
        RaceResult result = RaceResult::Won(LevelKind::Of(Row(7, LevelType::Chase)), Row(7, LevelType::Chase), 6, 30);
        result.Double();  // the game closes on the panel after the doubling advertisement
    }
    Relaunch();
    const int cards = UserModel::Instance().Card();
    const auto paid = RaceResult::PayPending();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->diamonds, 120);
    EXPECT_EQ(UserModel::Instance().Diamond(), 120);
    EXPECT_EQ(UserModel::Instance().Card(), cards + 4);
    EXPECT_EQ(UserModel::Instance().CurrentLevel(), 7);
    Relaunch();
    EXPECT_FALSE(RaceResult::PayPending()) << "paid once";
    EXPECT_EQ(UserModel::Instance().Diamond(), 120);
}

// The first race overtakes 5 of the 4 asked and takes 120 of the 130 seconds, but its streak of 2
// misses 3. That is two new stars and 2 * 40 = 80. The same race again adds no star, and a streak
// of 3 adds the last one for 40.
TEST_F(RaceResultLeft, EachStarWonForTheFirstTimePaysTheLevelsBonusOnceInTheRacesCommit) {
    LevelTplData row = Row(3, LevelType::General);
    row.Objectives = {{"overtakes", 4}, {"time", 130}, {"streak", 3}};
    row.Starbonus = 40;
    RaceSummary race;
    race.won = true;
    race.overtakes = 5;
    race.seconds = 120.0f;
    race.bestStreak = 2;
    const struct {
        int streak;
        int stars, newStars, bonus;
    } races[] = {{2, 2, 2, 80}, {2, 2, 0, 0}, {3, 3, 1, 40}};
    // Running total over the three races: 30 + 80 = 110, then 140, then 210.
    int paid = 0;
    for (const auto& r : races) {
        race.bestStreak = r.streak;
        RaceResult result = RaceResult::Won(LevelKind::Of(row), row, 3, 30, race);
        EXPECT_EQ(result.Stars(), r.stars);
        EXPECT_EQ(result.NewStars(), r.newStars);
        EXPECT_EQ(result.StarBonus(), r.bonus);
        const long long commits = Store().Commits();
        ASSERT_TRUE(result.Collect());
        EXPECT_EQ(Store().Commits(), commits + 1);
        paid += 30 + r.bonus;
        EXPECT_EQ(UserModel::Instance().Diamond(), paid);
        EXPECT_EQ(LevelStarsModel::Instance().Best(3), r.stars);
    }
}

// Text that isn't JSON, a negative level and a negative amount are handled alike: the text moves
// to the key with the suffix .corrupt, and the pending key is cleared so that the next start
// doesn't meet it again.
TEST_F(RaceResultLeft, AnUnreadablePendingResultIsKeptAsideAndNotPaid) {
    for (const char* text : {"{not json", R"({"level":-4,"diamonds":50})", R"({"level":1,"diamonds":-50})"}) {
        Store().SetString(RaceResult::KEY_PENDING, text);
        engine::Log::SetConsole(false);
        EXPECT_FALSE(RaceResult::PayPending()) << text;
        engine::Log::SetConsole(true);
        EXPECT_FALSE(Store().HasKey(RaceResult::KEY_PENDING)) << text;
        EXPECT_TRUE(Store().HasKey(std::string(RaceResult::KEY_PENDING) + ".corrupt")) << text;
        EXPECT_EQ(UserModel::Instance().Diamond(), 0) << text;
    }
}

}  // namespace
