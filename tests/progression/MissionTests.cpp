/*
 * Drives MissionModel through launches, races and collections against small mission tables, and
 * checks both the open missions and the exact JSON saved. The model is built on the first
 * Instance() call and reads the store then, so a test that wants saved missions must write them
 * before that call, or after a Relaunch() and before the next one. Document().index is the
 * zero-based sequence row opened last. Missions are named by config id throughout: 1 is the
 * advertisement, and 3, 4, 5 and 6 form the sequence.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "progression/LevelType.h"
#include "progression/MissionTpye.h"
#include "progression/TemplateManager.h"

namespace progression_test {
namespace {

// The type is stored as its integer value, as in a table row; condition is the progress at which
// the mission stops counting.
MissionConfigTplData Config(int id, MissionTpye type, int condition) {
    return MissionConfigTplData{id, static_cast<int>(type), 100, condition, "mission " + std::to_string(id)};
}

LevelTplData Level(LevelType type) {
    LevelTplData row;
    row.ID = 4;
    row.Type = static_cast<int>(type);
    return row;
}

class MissionTest : public ProgressionTest {
protected:
    // The base set-up runs first, then these tables replace the rows. They must be in place before
    // a test first touches MissionModel, which picks its opening missions from them.
    void SetUp() override {
        ProgressionTest::SetUp();
        TemplateManager& tables = TemplateManager::Instance();
        tables.missionConfigTpls.dataArray = {
            Config(1, MissionTpye::WatchAD, 0),   Config(2, MissionTpye::CompleteLevel, 3),
            Config(3, MissionTpye::Overtake, 20), Config(4, MissionTpye::CollectGems, 100),
            Config(5, MissionTpye::NoDamage, 2),  Config(6, MissionTpye::LowHealth, 2),
        };
        // Each pair is a sequence row and the config it opens. Configs 1 and 2 are absent from it,
        // so the advertisement can come in only by its own rule, and config 2 only from a saved
        // document.
        tables.missionTpls.dataArray = {{1, 3}, {2, 4}, {3, 5}, {4, 6}};
    }
    // Ids come back in list order, which the tests rely on for positions. Calling this loads the
    // model if it is not built yet.
    static std::vector<int> OpenConfigIds() {
        std::vector<int> ids;
        for (const auto& m : MissionModel::Instance().Missions()) ids.push_back(m->ConfigTpl().ID);
        return ids;
    }
    static std::vector<int> Progress() {
        std::vector<int> values;
        for (const auto& m : MissionModel::Instance().Missions()) values.push_back(m->progress());
        return values;
    }
    // Collects the open mission at `position`; returns the config id of its replacement, 0 for none.
    static int Collect(std::size_t position) {
        MissionModel& model = MissionModel::Instance();
        // Finishing does not ask whether the condition was reached, so tests can collect missions
        // with zero progress. A position past the end throws from at().
        const auto replacement = model.FinishMissionByInfo(model.Missions().at(position).get());
        return replacement ? replacement->ConfigTpl().ID : 0;
    }
    static std::string SavedMissions() { return Store().GetString(MissionModel::KEY); }
};

// The opening order is sequence row 0, the advertisement, then row 1: configs 3, 1, 4 with index
// 1. Nothing is written until progress changes, so the first overtake is what creates the key.
TEST_F(MissionTest, FirstLaunchOpensTheFirstRowTheAdvertisementAndTheSecondRowWithoutSaving) {
    MissionModel& model = MissionModel::Instance();
    EXPECT_EQ(OpenConfigIds(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(model.Document().index, 1);
    EXPECT_FALSE(Store().HasKey(MissionModel::KEY));
    // Its condition is 0, so a progress of 0 already meets it.
    EXPECT_TRUE(model.HaveCanAwardMission()) << "the advertisement mission needs no progress";

    model.Overtake(Level(LevelType::General));
    EXPECT_EQ(SavedMissions(), R"({"index":1,"missions":[{"configId":3,"progress":1},{"configId":1,"progress":0},)"
                               R"({"configId":4,"progress":0}]})");
    Relaunch();
    EXPECT_EQ(Progress(), (std::vector<int>{1, 0, 0}));
}

// A replacement takes the place of the collected mission. From 3, 1, 4 the list goes to 5, 1, 4,
// then 5, 6, 4, then 5, 6, 1; with no replacement it shrinks to 6, 1 and then to 1 alone. The
// order of the calls matters, as each position refers to the list left by the one before.
TEST_F(MissionTest, CollectingWalksTheSequenceOnceAndThenKeepsOnlyTheAdvertisementMission) {
    MissionModel::Instance();
    // An advertisement mission is open beside others: the next sequence row, with no draw.
    EXPECT_EQ(Collect(0), 5);
    EXPECT_EQ(MissionModel::Instance().Document().index, 2);
    EXPECT_EQ(Collect(1), 6) << "collecting the advertisement mission itself";
    EXPECT_EQ(MissionModel::Instance().Document().index, 3);
    EXPECT_EQ(OpenConfigIds(), (std::vector<int>{5, 6, 4}));
    // The sequence is used up and no advertisement mission is open.
    EXPECT_EQ(Collect(2), 1);
    EXPECT_EQ(Collect(0), 0) << "nothing replaces it while the advertisement mission is open";
    EXPECT_EQ(OpenConfigIds(), (std::vector<int>{6, 1}));
    EXPECT_EQ(Collect(0), 0);
    EXPECT_EQ(Collect(0), 1) << "the last open mission, the advertisement one, is replaced by another";
    EXPECT_EQ(Collect(0), 1);
    EXPECT_EQ(SavedMissions(), R"({"index":3,"missions":[{"configId":1,"progress":0}]})");
}

// With index 0 the next row is row 1, config 4, which is returned although a mission with that
// config is already open. Drawing the advertisement leaves index at 0, so the row is not lost.
TEST_F(MissionTest, WithRowsLeftAndNoAdvertisementOpenADrawAboveFourFifthsYieldsIt) {
    const char* twoOpen = R"({"index":0,"missions":[{"configId":3,"progress":20},{"configId":4,"progress":5}]})";
    int adverts = 0;
    int rows = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Each seed needs a fresh model, because a drawn row moves index on.
        DestroyModels();
        Store().SetString(MissionModel::KEY, twoOpen);
        MissionModel& model = MissionModel::Instance();
        // The seed is set after the model is built, read once to predict the draw, then set again
        // so that GetNextMission sees the same first value.
        engine::Random::Seed(seed);
        const bool expectAdvert = engine::Random::Value() > 0.8f;
        engine::Random::Seed(seed);
        const std::optional<DBMission> next = model.GetNextMission();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->configId, expectAdvert ? 1 : 4) << "seed " << seed;
        EXPECT_EQ(model.Document().index, expectAdvert ? 0 : 1) << "seed " << seed;
        (expectAdvert ? adverts : rows) += 1;
    }
    // Guards against a run in which one branch was not reached; about a fifth of the draws should
    // give the advertisement.
    EXPECT_GT(adverts, 0);
    EXPECT_GT(rows, adverts);
}

// Bonus races add gems but not completed levels. Gems go 30, 80, then 120 held at the condition of
// 100. Health 0.9995 still counts as undamaged, and low health begins below 0.2: 0.2 itself does
// not count, 0.19 does.
TEST_F(MissionTest, WonRacesAndOvertakesCountByKindUpToTheCondition) {
    Store().SetString(MissionModel::KEY,
                      R"({"index":3,"missions":[{"configId":2,"progress":0},{"configId":4,"progress":0},)"
                      R"({"configId":5,"progress":0},{"configId":6,"progress":0},{"configId":3,"progress":19},)"
                      R"({"configId":1,"progress":0}]})");
    MissionModel& model = MissionModel::Instance();
    struct Race {
        LevelType type;
        float health;
        int gems;
        std::vector<int> progress;  // complete, gems, no damage, low health, overtake, ad
    };
    const Race races[] = {
        {LevelType::Bonus, 0.998f, 30, {0, 30, 0, 0, 19, 0}},  {LevelType::Chase, 0.9995f, 50, {1, 80, 1, 0, 19, 0}},
        {LevelType::General, 0.2f, 40, {2, 100, 1, 0, 19, 0}}, {LevelType::General, 0.19f, 0, {3, 100, 1, 1, 19, 0}},
        {LevelType::General, 1.0f, 10, {3, 100, 2, 1, 19, 0}},
    };
    for (const Race& race : races) {
        model.FinishLevel(Level(race.type), race.health, race.gems);
        EXPECT_EQ(Progress(), race.progress) << "type " << static_cast<int>(race.type) << " health " << race.health;
    }
    // The first overtake takes 19 to the condition of 20, and the second must leave it there.
    model.Overtake(Level(LevelType::General));
    model.Overtake(Level(LevelType::General));
    EXPECT_EQ(Progress(), (std::vector<int>{3, 100, 2, 1, 20, 0}));
    EXPECT_EQ(SavedMissions(),
              R"({"index":3,"missions":[{"configId":2,"progress":3},{"configId":4,"progress":100},)"
              R"({"configId":5,"progress":2},{"configId":6,"progress":1},{"configId":3,"progress":20},)"
              R"({"configId":1,"progress":0}]})");
}

TEST_F(MissionTest, FinishingAMissionThatIsNotOpenOnlySaves) {
    MissionModel& model = MissionModel::Instance();
    // Shares config 3 with an open mission but is a different object, so a match by config id
    // would wrongly close that one.
    const MissionInfo stranger(3);
    EXPECT_EQ(model.FinishMissionByInfo(&stranger), nullptr);
    EXPECT_EQ(OpenConfigIds(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(SavedMissions(), R"({"index":1,"missions":[{"configId":3,"progress":0},{"configId":1,"progress":0},)"
                               R"({"configId":4,"progress":0}]})");
}

TEST_F(MissionTest, SavedMissionsWithoutAConfigRowAreLeftOutOfPlayButKeptAside) {
    const std::string unknown = R"({"index":2,"missions":[{"configId":42,"progress":3},{"configId":4,"progress":7}]})";
    Store().SetString(MissionModel::KEY, unknown);
    EXPECT_EQ(OpenConfigIds(), std::vector<int>{4});
    EXPECT_EQ(Warnings(), 1u);
    // The first change writes the list without config 42, so the copy set aside is the one place
    // that still holds it.
    MissionModel::Instance().Overtake(Level(LevelType::General));
    EXPECT_EQ(SavedMissions(), R"({"index":2,"missions":[{"configId":4,"progress":7}]})");
    EXPECT_EQ(Store().GetString("MissionJson.corrupt"), unknown);

    // The inner object is not closed, so the whole text fails to parse and play starts afresh. The
    // first copy already holds the plain ".corrupt" name, so this one goes under the next free
    // name instead of overwriting it.
    const std::string broken = R"({"index":2,"missions":[{"configId":4,"progress":7]})";
    Relaunch();
    Store().SetString(MissionModel::KEY, broken);
    EXPECT_EQ(OpenConfigIds(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(Store().GetString("MissionJson.corrupt2"), broken);
    // Unlike a first launch, a restart after damage is saved at once, before any progress.
    EXPECT_EQ(SavedMissions(), R"({"index":1,"missions":[{"configId":3,"progress":0},{"configId":1,"progress":0},)"
                               R"({"configId":4,"progress":0}]})");
}

// Each bad cell is repaired alone: the huge progress drops to the condition of 20, while the text
// and the negative number become 0. The index and the three missions stay.
TEST_F(MissionTest, BadCellsAndProgressOutOfRangeCostOnlyThemselves) {
    const std::string saved = R"({"index":1,"missions":[{"configId":3,"progress":2147483647},)"
                              R"({"configId":1,"progress":"x"},{"configId":4,"progress":-5}]})";
    Store().SetString(MissionModel::KEY, saved);
    EXPECT_EQ(OpenConfigIds(), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(MissionModel::Instance().Missions()[0]->progress(), 20);
    MissionModel::Instance().Overtake(Level(LevelType::General));
    EXPECT_EQ(SavedMissions(), R"({"index":1,"missions":[{"configId":3,"progress":20},{"configId":1,"progress":0},)"
                               R"({"configId":4,"progress":0}]})");
    EXPECT_EQ(Store().GetString("MissionJson.corrupt"), saved);

    MissionInfo near(4);
    near.CopyFromDB(DBMission{4, 2147483647});
    // Adding the largest int to a progress that is already at its limit must end at the condition
    // of 100, not wrap to a negative number.
    near.IncreaseProgress(2147483647);
    EXPECT_EQ(near.progress(), 100);
}

// An empty list, or one emptied by dropping unknown configs, would leave nothing to play, so index
// 5 is discarded as well.
TEST_F(MissionTest, AnEmptyMissionListStartsAgainFromTheFirstMissions) {
    for (const char* saved : {R"({"index":5,"missions":[]})", R"({"index":5,"missions":[{"configId":42,"progress":1}]})"}) {
        Relaunch();
        Store().SetString(MissionModel::KEY, saved);
        EXPECT_EQ(OpenConfigIds(), (std::vector<int>{3, 1, 4})) << saved;
        EXPECT_EQ(SavedMissions(), R"({"index":1,"missions":[{"configId":3,"progress":0},{"configId":1,"progress":0},)"
                                   R"({"configId":4,"progress":0}]})");
    }
    // The plain name holds the second text, which shows that the valid but empty list was not set
    // aside.
    EXPECT_EQ(Store().GetString("MissionJson.corrupt"), R"({"index":5,"missions":[{"configId":42,"progress":1}]})");
}

}  // namespace
}  // namespace progression_test
