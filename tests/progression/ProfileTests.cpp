/*
 * Checks how the user profile and settings start, persist, repair damaged values and announce
 * balance changes. UserModel and SetModel read the shared store when their instance is first
 * built, and Relaunch() makes the next Instance() call read it again, so a test plants stored
 * values before that moment. Afterwards a model works from its own fields, which lets tests change
 * the store behind its back to detect whether a call writes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <regex>

#include "ProgressionFixture.h"
#include "foundation/EventName.h"

using engine::KeyValueStore;

namespace progression_test {
namespace {

using ProfileTest = ProgressionTest;

TEST_F(ProfileTest, FreshInstallStartsWithDefaultsAndStoresOnlyTheDrawnNickname) {
    const UserModel& user = UserModel::Instance();
    const SetModel& settings = SetModel::Instance();
    EXPECT_EQ(user.Diamond(), 0);
    EXPECT_EQ(user.Card(), 10);
    EXPECT_EQ(user.CurrentLevel(), 0);
    EXPECT_FALSE(user.IsSocialLoginRewarded());
    EXPECT_FALSE(user.HasEnteredGame());
    // regex_match needs the whole nickname to fit: "Player" and exactly four digits.
    EXPECT_TRUE(std::regex_match(user.Nickname(), std::regex("Player[0-9]{4}"))) << user.Nickname();
    EXPECT_TRUE(settings.Vibrate());
    EXPECT_TRUE(settings.SoundMute());
    EXPECT_TRUE(settings.MusicMute());
    // Defaults are not written while loading. The nickname is random, so it has to be stored at
    // once to stay the same on the next launch.
    EXPECT_EQ(Store().Keys(), std::vector<std::string>{"UserModelNickname"});
    EXPECT_EQ(Store().GetString("UserModelNickname"), user.Nickname());
}

// Each value differs from its default, so a value that was not saved would show up after the
// relaunch. Cards start at 10, hence 12 after adding 2.
TEST_F(ProfileTest, StoredValuesSurviveARelaunchAndTheNewlyDrawnNicknameIsDiscarded) {
    UserModel& user = UserModel::Instance();
    const std::string first = user.Nickname();
    user.AddDiamonds(120);
    user.AddCards(2);
    user.SetCurrentLevel(7);
    user.SetHasEnteredGame(true);
    SetModel::Instance().SetSoundMute(false);
    Relaunch();
    EXPECT_EQ(UserModel::Instance().Nickname(), first);
    EXPECT_EQ(UserModel::Instance().Diamond(), 120);
    EXPECT_EQ(UserModel::Instance().Card(), 12);
    EXPECT_EQ(UserModel::Instance().CurrentLevel(), 7);
    EXPECT_TRUE(UserModel::Instance().HasEnteredGame());
    EXPECT_FALSE(SetModel::Instance().SoundMute());
    EXPECT_EQ(Store().GetString("m_SoundMute"), "false");
    EXPECT_EQ(Store().GetString("UserModelHasEnteredGame"), "true");
}

// Text other than "true" reads as false rather than as the default: "yes" turns vibration off
// although a missing key would leave it on. The comparison is case-sensitive, so "True" is false
// too.
TEST_F(ProfileTest, BoolKeysReadTrueOnlyForTheTextTrue) {
    Store().SetString("m_Vibrate", "yes");
    Store().SetString("m_MusicMute", "True");
    Store().SetString("UserModelIsSocialLoginRewarded", "true");
    EXPECT_FALSE(SetModel::Instance().Vibrate());
    EXPECT_FALSE(SetModel::Instance().MusicMute());
    EXPECT_TRUE(SetModel::Instance().SoundMute());  // absent: the default
    EXPECT_TRUE(UserModel::Instance().IsSocialLoginRewarded());
}

TEST_F(ProfileTest, SpeedReadoutIsOffUntilChosenAndReadsBackItsUnit) {
    EXPECT_EQ(SetModel::Instance().SpeedShown(), SetModel::SpeedReadout::Off);
    SetModel::Instance().SetSpeedShown(SetModel::SpeedReadout::Mph);
    EXPECT_EQ(Store().GetString(SetModel::KEY_SPEED_READOUT), "mph");
    Relaunch();
    EXPECT_EQ(SetModel::Instance().SpeedShown(), SetModel::SpeedReadout::Mph);
    Store().SetString(SetModel::KEY_SPEED_READOUT, "knots");
    Relaunch();
    EXPECT_EQ(SetModel::Instance().SpeedShown(), SetModel::SpeedReadout::Off) << "unknown text reads as the default";
    // The unit is stored as text, so an integer is a value of the wrong kind, not the number of an
    // enum entry.
    Store().SetInt(SetModel::KEY_SPEED_READOUT, 2);
    Relaunch();
    EXPECT_EQ(SetModel::Instance().SpeedShown(), SetModel::SpeedReadout::Off);
    // The fallback of -1 tells a missing copy from a stored one.
    EXPECT_EQ(Store().GetInt(std::string(SetModel::KEY_SPEED_READOUT) + ".corrupt", -1), 2) << "another kind is kept aside";
}

// Two repairs are at work. A value of the wrong kind is set aside and replaced by the default, so
// the text "500" is not parsed and gives 0 diamonds. A number of the right kind but below zero is
// raised to 0, so -100 cards become 0, not the default 10.
TEST_F(ProfileTest, ValuesOfAnotherKindAreKeptAsideAndNumbersOutOfRangeLimited) {
    Store().SetString("UserModelDiamond", "500");
    Store().SetInt("UserModelCard", -100);
    Store().SetInt("UserModel_CurrentLevel", INT_MIN);
    Store().SetInt("UserModelNickname", 42);
    Store().SetInt("m_Vibrate", 0);
    const UserModel& user = UserModel::Instance();
    EXPECT_EQ(user.Diamond(), 0);
    EXPECT_EQ(user.Card(), 0);
    EXPECT_EQ(user.CurrentLevel(), 0);
    EXPECT_TRUE(std::regex_match(user.Nickname(), std::regex("Player[0-9]{4}"))) << user.Nickname();
    EXPECT_TRUE(SetModel::Instance().Vibrate());
    // Five damaged values, five warnings: diamonds, cards, level, nickname and vibration.
    EXPECT_EQ(Warnings(), 5u);
    EXPECT_EQ(Store().GetString("UserModelDiamond.corrupt"), "500");
    EXPECT_EQ(Store().GetInt("UserModelNickname.corrupt"), 42);
    EXPECT_EQ(Store().GetInt("m_Vibrate.corrupt", -1), 0);
    // What is used is stored, so the next launch reads it without a word.
    EXPECT_EQ(Store().GetInt("UserModelDiamond", -1), 0);
    EXPECT_EQ(Store().GetInt("UserModelCard", -1), 0);
    Relaunch();
    UserModel::Instance();
    SetModel::Instance();
    // The count has not grown, because the repaired values replaced the damaged ones in the store.
    EXPECT_EQ(Warnings(), 5u);
}

TEST_F(ProfileTest, DiamondAndCardChangesAreStoredAndAnnouncedOnlyWhenTheBalanceMoves) {
    UserModel& user = UserModel::Instance();
    // Record hands back a reference to a list that keeps growing as events arrive; a copy here
    // would stay empty.
    const std::vector<int>& diamondEvents = Record(EventName::DIAMOND_CHANGED);
    const std::vector<int>& cardEvents = Record(EventName::CARD_CHANGED);

    user.AddDiamonds(50);
    EXPECT_EQ(diamondEvents, std::vector<int>{-1});  // sent with no payload
    EXPECT_EQ(Store().GetInt("UserModelDiamond"), 50);

    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and receive the model as an
        // argument. Those wrapping a call without a result return true, which leaves the balance
        // as their real check.
        bool (*act)(UserModel&);
        bool result;
        int balance;
    };
    const Case cases[] = {
        {"take 0", [](UserModel& u) { return u.TakeDiamonds(0); }, false, 50},
        {"take -3", [](UserModel& u) { return u.TakeDiamonds(-3); }, false, 50},
        {"take more than the balance", [](UserModel& u) { return u.TakeDiamonds(51); }, false, 50},
        {"add -5",
         [](UserModel& u) {
             u.AddDiamonds(-5);
             return true;
         },
         true, 50},
        {"add 0",
         [](UserModel& u) {
             u.AddDiamonds(0);
             return true;
         },
         true, 50},
        {"set the same value",
         [](UserModel& u) {
             u.SetDiamond(50);
             return true;
         },
         true, 50},
    };
    Store().SetInt("UserModelDiamond", 999);  // a sentinel: none of the cases may write
    for (const Case& c : cases) {
        EXPECT_EQ(c.act(user), c.result) << c.what;
        EXPECT_EQ(user.Diamond(), c.balance) << c.what;
    }
    EXPECT_EQ(Store().GetInt("UserModelDiamond"), 999);
    EXPECT_EQ(diamondEvents.size(), 1u) << "none of the refused or empty changes is announced";

    // The model takes from its own 50, not from the 999 planted in the store, and the write
    // replaces the sentinel with 0. Taking the exact balance is allowed.
    EXPECT_TRUE(user.TakeDiamonds(50));
    EXPECT_EQ(user.Diamond(), 0);
    EXPECT_EQ(Store().GetInt("UserModelDiamond", -1), 0);
    EXPECT_EQ(diamondEvents.size(), 2u);

    // Asking for 11 of 10 cards is refused as a whole, with nothing taken. The negative add is
    // ignored too, so the single event comes from taking the 10.
    EXPECT_FALSE(user.TakeCards(11));
    EXPECT_TRUE(user.TakeCards(10));
    user.AddCards(-1);
    EXPECT_EQ(Store().GetInt("UserModelCard", -1), 0);
    EXPECT_EQ(cardEvents, std::vector<int>{-1});
}

TEST_F(ProfileTest, PlainSettersWriteEvenAnUnchangedValueAndNicknameOnlyAChangedOne) {
    UserModel& user = UserModel::Instance();
    // With the key removed, its return proves a write even though the value did not change.
    Store().DeleteKey("UserModel_CurrentLevel");
    user.SetCurrentLevel(0);  // equal to the field, written all the same
    EXPECT_TRUE(Store().HasKey("UserModel_CurrentLevel"));

    // The model still holds the drawn nickname, so an equal name must leave this text alone.
    Store().SetString("UserModelNickname", "sentinel");
    user.SetNickname(user.Nickname());
    EXPECT_EQ(Store().GetString("UserModelNickname"), "sentinel") << "an equal nickname is not written";
    user.SetNickname("Ace");
    EXPECT_EQ(Store().GetString("UserModelNickname"), "Ace");
}

// Missions add no key here, since opening the first ones does not save; the garage is written on
// loading even when nothing was changed.
TEST_F(ProfileTest, AFreshProfileHoldsOnlyTheNicknameAndTheFreshGarageAfterEveryModelLoaded) {
    UserModel::Instance();
    SetModel::Instance();
    CarsModel::Instance();
    MissionModel::Instance();
    Relaunch();  // read back from the file
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"CarsModelJson", "UserModelNickname"}));
    std::string garage =
        R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false})";
    // Car 0 is already in the text above as the unlocked one, so the loop adds the other 13, all
    // locked. The comparison is on exact text, so a change in field order or spacing would fail it
    // as well.
    for (int i = 1; i < 14; ++i) garage += R"(,{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true})";
    EXPECT_EQ(Store().GetString("CarsModelJson"), garage + "]}");
}

}  // namespace
}  // namespace progression_test
