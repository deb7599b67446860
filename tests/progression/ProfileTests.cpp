#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <regex>

#include "ProgressionFixture.h"
#include "foundation/EventName.h"
#include "progression/NicknameText.h"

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
    EXPECT_TRUE(std::regex_match(user.Nickname(), std::regex("Player[0-9]{4}"))) << user.Nickname();
    EXPECT_TRUE(settings.Vibrate());
    EXPECT_TRUE(settings.SoundMute());
    EXPECT_TRUE(settings.MusicMute());
    EXPECT_EQ(Store().Keys(), std::vector<std::string>{"UserModelNickname"});
    EXPECT_EQ(Store().GetString("UserModelNickname"), user.Nickname());
}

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

// Every saved value the game cannot use, of another kind or out of its
// range, is kept aside under "<key>.corrupt" with one warning, and the
// default (for a nickname: the cleaned name, if it has one) is used and
// stored, so the next launch reads it without a word.
TEST_F(ProfileTest, SavedValuesTheGameCannotUseAreKeptAsideAndTheDefaultUsed) {
    const std::string longName(10 * 1024 * 1024, 'x');
    const std::string drawn = "Player[0-9]{4}";
    const struct {
        const char* key;
        std::function<void()> write;
        std::function<std::string()> used;
        std::string expected;  // a regular expression for the value used
    } cases[] = {
        {"UserModelDiamond", [] { Store().SetString("UserModelDiamond", "500"); },
         [] { return std::to_string(UserModel::Instance().Diamond()); }, "0"},
        {"UserModelCard", [] { Store().SetInt("UserModelCard", -100); },
         [] { return std::to_string(UserModel::Instance().Card()); }, "10"},
        {"UserModel_CurrentLevel", [] { Store().SetInt("UserModel_CurrentLevel", INT_MIN); },
         [] { return std::to_string(UserModel::Instance().CurrentLevel()); }, "0"},
        {"UserModel_CurrentLevel", [] { StoreRaw("UserModel_CurrentLevel", "9223372036854775807", 1); },
         [] { return std::to_string(UserModel::Instance().CurrentLevel()); }, "0"},
        {"UserModel_CurrentLevel", [] { Store().SetInt("UserModel_CurrentLevel", INT_MAX); },
         [] { return std::to_string(UserModel::Instance().CurrentLevel()); }, "0"},
        {"UserModelNickname", [] { Store().SetInt("UserModelNickname", 42); },
         [] { return UserModel::Instance().Nickname(); }, drawn},
        {"UserModelNickname", [] { Store().SetString("UserModelNickname", ""); },
         [] { return UserModel::Instance().Nickname(); }, drawn},
        {"UserModelNickname", [&longName] { Store().SetString("UserModelNickname", longName); },
         [] { return UserModel::Instance().Nickname(); }, drawn},
        {"UserModelNickname", [] { Store().SetString("UserModelNickname", "\u3000\u00A0 \t\u200B"); },
         [] { return UserModel::Instance().Nickname(); }, drawn},
        {"UserModelNickname", [] { Store().SetString("UserModelNickname", "\u3000Ace\x07\u00A0"); },
         [] { return UserModel::Instance().Nickname(); }, "Ace"},
        {"m_Vibrate", [] { Store().SetString("m_Vibrate", "maybe"); },
         [] { return std::string(SetModel::Instance().Vibrate() ? "true" : "false"); }, "true"},
        {"m_MusicMute", [] { Store().SetString("m_MusicMute", "True"); },
         [] { return std::string(SetModel::Instance().MusicMute() ? "true" : "false"); }, "true"},
        {"UserModelHasEnteredGame", [] { Store().SetInt("UserModelHasEnteredGame", 1); },
         [] { return std::string(UserModel::Instance().HasEnteredGame() ? "true" : "false"); }, "false"},
    };
    for (const auto& c : cases) {
        Store().DeleteAll();
        Relaunch();
        c.write();
        const std::string corrupt = std::string(c.key) + ".corrupt";
        ASSERT_TRUE(Store().HasKey(c.key));
        engine::Log::ResetCounts();
        const std::string used = c.used();
        EXPECT_TRUE(std::regex_match(used, std::regex(c.expected))) << c.key << ": " << used.substr(0, 40);
        EXPECT_EQ(Warnings(), 1u) << c.key;
        EXPECT_TRUE(Store().HasKey(corrupt)) << c.key << ": the bad value is kept aside";
        Relaunch();
        engine::Log::ResetCounts();
        EXPECT_EQ(c.used(), used) << c.key;
        EXPECT_EQ(Warnings(), 0u) << c.key << ": what was used is stored";
    }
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
    Store().SetInt(SetModel::KEY_SPEED_READOUT, 2);
    Relaunch();
    EXPECT_EQ(SetModel::Instance().SpeedShown(), SetModel::SpeedReadout::Off);
    EXPECT_EQ(Store().GetInt(std::string(SetModel::KEY_SPEED_READOUT) + ".corrupt", -1), 2) << "another kind is kept aside";
}

// The values above as they were written: kept byte for byte.
TEST_F(ProfileTest, AValueKeptAsideIsTheSavedValueUnchanged) {
    Store().SetString("UserModelDiamond", "500");
    Store().SetString("m_Vibrate", "maybe");
    StoreRaw("UserModel_CurrentLevel", "9223372036854775807", 1);
    UserModel::Instance();
    SetModel::Instance();
    EXPECT_EQ(Store().GetString("UserModelDiamond.corrupt"), "500");
    EXPECT_EQ(Store().GetString("m_Vibrate.corrupt"), "maybe");
    EXPECT_EQ(Store().KindOf("UserModel_CurrentLevel.corrupt"), KeyValueStore::Kind::Int);
    EXPECT_EQ(Store().GetInt("UserModel_CurrentLevel", -1), 0);
}

// What the nickname window stores of what was typed: visible text, trimmed
// of Unicode white space, without controls, at most 16 characters.
TEST(NicknameTextTest, CleanTrimsUnicodeWhiteSpaceDropsControlsAndCutsToTheMaximum) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  Ace ", "Ace"},
        {"\u3000\u3000", ""},
        {"\u00A0Ace\u00A0", "Ace"},
        {"\u200B\uFEFF \u2003", ""},
        {"A\tc\ne\x7F", "Ace"},
        {"Li\u202Eam", "Liam"},
        {"Caf\u00E9 Racer", "Caf\u00E9 Racer"},
        {"\xFF\xFE" "Ace", "Ace"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"abcdefghijklmno  pq", "abcdefghijklmno"},
        {"\u30ec\u30fc\u30b5\u30fc\u30ec\u30fc\u30b5\u30fc\u30ec\u30fc\u30b5\u30fc\u30ec\u30fc\u30b5\u30fc\u30ec",
         "\u30ec\u30fc\u30b5\u30fc\u30ec\u30fc\u30b5\u30fc\u30ec\u30fc\u30b5\u30fc\u30ec\u30fc\u30b5\u30fc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NicknameText::Clean(c.typed), c.stored) << c.typed;
        EXPECT_EQ(NicknameText::Valid(c.typed), std::string(c.typed) == c.stored && *c.stored) << c.typed;
    }
}

TEST_F(ProfileTest, DiamondAndCardChangesAreStoredAndAnnouncedOnlyWhenTheBalanceMoves) {
    UserModel& user = UserModel::Instance();
    const std::vector<int>& diamondEvents = Record(EventName::DIAMOND_CHANGED);
    const std::vector<int>& cardEvents = Record(EventName::CARD_CHANGED);

    user.AddDiamonds(50);
    EXPECT_EQ(diamondEvents, std::vector<int>{-1});  // sent with no payload
    EXPECT_EQ(Store().GetInt("UserModelDiamond"), 50);

    struct Case {
        const char* what;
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

    EXPECT_TRUE(user.TakeDiamonds(50));
    EXPECT_EQ(user.Diamond(), 0);
    EXPECT_EQ(Store().GetInt("UserModelDiamond", -1), 0);
    EXPECT_EQ(diamondEvents.size(), 2u);

    EXPECT_FALSE(user.TakeCards(11));
    EXPECT_TRUE(user.TakeCards(10));
    user.AddCards(-1);
    EXPECT_EQ(Store().GetInt("UserModelCard", -1), 0);
    EXPECT_EQ(cardEvents, std::vector<int>{-1});
}

TEST_F(ProfileTest, PlainSettersWriteEvenAnUnchangedValueAndNicknameOnlyAChangedOne) {
    UserModel& user = UserModel::Instance();
    Store().DeleteKey("UserModel_CurrentLevel");
    user.SetCurrentLevel(0);  // equal to the field, written all the same
    EXPECT_TRUE(Store().HasKey("UserModel_CurrentLevel"));

    Store().SetString("UserModelNickname", "sentinel");
    user.SetNickname(user.Nickname());
    EXPECT_EQ(Store().GetString("UserModelNickname"), "sentinel") << "an equal nickname is not written";
    user.SetNickname("Ace");
    EXPECT_EQ(Store().GetString("UserModelNickname"), "Ace");
}

TEST_F(ProfileTest, AFreshProfileHoldsOnlyTheNicknameAndTheFreshGarageAfterEveryModelLoaded) {
    UserModel::Instance();
    SetModel::Instance();
    CarsModel::Instance();
    MissionModel::Instance();
    Relaunch();  // read back from the file
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"CarsModelJson", "UserModelNickname"}));
    std::string garage =
        R"({"DefaultCarIdx":0,"cars":[{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":false})";
    for (int i = 1; i < 14; ++i) garage += R"(,{"SpeedLevel":0,"HandlingLevel":0,"ArmorLevel":0,"Locked":true})";
    EXPECT_EQ(Store().GetString("CarsModelJson"), garage + "]}");
}

}  // namespace
}  // namespace progression_test
