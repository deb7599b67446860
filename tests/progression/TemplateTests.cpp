/*
 * Checks the lifetime and lookups of TemplateManager, then drives the content check over tables
 * broken on purpose. The manager tests run on the shared progression fixture; the content tests
 * have their own, which builds valid tables in memory, writes them as JSON to a temporary content
 * folder and compares the formatted reports with the expected lines. The order there is build,
 * break, write, check: the checker reads the folder, so a change made only in memory goes
 * unnoticed. The wording of the reports is tested too, so rephrasing one in the checker makes a
 * case fail here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ProgressionFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Json.h"
#include "progression/ContentCheck.h"
#include "progression/LevelType.h"
#include "progression/MissionTpye.h"
#include "progression/TemplateLoader.h"
#include "progression/TemplateManager.h"

namespace progression_test {
namespace {

using TemplateManagerTest = ProgressionTest;

// Each scene places its own manager, so the second load brings in a rival to the first. The
// address taken after the first load shows that the survivor is the same object and not a
// replacement with equal contents.
TEST_F(TemplateManagerTest, TheFirstManagerServesEveryLaterSceneAndHoldsTheShippedTables) {
    const auto placeManager = [] { engine::GameObject::Create("TemplateManager")->AddComponent<TemplateManager>(); };
    engine::SceneManager::Register("ManagerSceneA", placeManager);
    engine::SceneManager::Register("ManagerSceneB", placeManager);
    m_engine.Scenes().LoadNow("ManagerSceneA");
    TemplateManager* first = &TemplateManager::Instance();
    m_engine.Scenes().LoadNow("ManagerSceneB");
    // The managers are counted only after a frame has run on top of the second load, so the test
    // does not require the rival to be gone at the moment the scene is loaded.
    m_engine.RunFrames(1);
    const auto managers = engine::GameObject::FindObjectsOfType<TemplateManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(&TemplateManager::Instance(), first);
    EXPECT_EQ(first->carTpls.dataArray.size(), 14u);
    EXPECT_EQ(first->levelTpls.dataArray.front().ID, 0);
}

// Overwrites the config table of the live manager, which the static lookup then reads. Both rows
// have id 2 and differ in every other column, so the description tells which one was found; id 9
// is in neither row and must give null.
TEST_F(TemplateManagerTest, ConfigLookupReturnsTheEarlierOfTwoRowsWithTheSameIdAndNullForNone) {
    TemplateManager::Instance().missionConfigTpls.dataArray = {{2, 3, 10, 5, "first"}, {2, 4, 20, 6, "second"}};
    ASSERT_NE(TemplateManager::GetMissionConfigTplData(2), nullptr);
    EXPECT_EQ(TemplateManager::GetMissionConfigTplData(2)->Desc, "first");
    EXPECT_EQ(TemplateManager::GetMissionConfigTplData(9), nullptr);
}

// A small set of tables that passes the check, written to a temporary content
// folder; each case breaks one thing and expects exactly its report.
class ContentCheckTest : public ::testing::Test {
protected:
    // Names the model file, the car file and the entries of the prefab table alike, so that the
    // valid tables refer to files that SetUp has created.
    static constexpr const char* MODEL = "box";

    // The folders have to exist before the streams open, because an ofstream creates a file but
    // not its parent folder. The tables themselves are left to each test, which calls Write when
    // its version is ready.
    void SetUp() override {
        std::filesystem::create_directories(m_folder.Path() + "/tables");
        std::filesystem::create_directories(m_folder.Path() + "/models");
        std::ofstream(m_folder.Path() + "/models/" + MODEL + ".obj") << "o box\n";
        std::filesystem::create_directories(m_folder.Path() + "/cars");
        std::ofstream(m_folder.Path() + "/cars/" + MODEL + ".json") << "{}\n";
        m_tables = ValidTables();
    }

    // Builds the smallest set that still passes, with several tables exactly at their lower limit:
    // 12 levels, 2 missions and 15 prefab entries. Removing one row from any of these three is
    // therefore enough to provoke a report. A rule added to the checker may need a matching value
    // here, or the unbroken tables stop passing.
    static TemplateTables ValidTables() {
        TemplateTables t;
        for (int id = 1; id <= 2; ++id) {
            CarTplData car;
            car.ID = id;
            // Gives base speeds of 50 and 60 and top speeds of 60 and 70. The case that sets the
            // top speed of row 1 to 60 relies on this to make it equal to the base speed.
            car.Basespeed = 40.0f + 10.0f * static_cast<float>(id);
            car.Topspeed = car.Basespeed + 10.0f;
            car.Tophandling = 5.0f;
            car.Toparmor = 5.0f;
            car.Unlockcost = id == 1 ? 0 : 500;
            car.Performanceparams = {0.5f, 0.3f, 1500.0f, 2000.0f};
            t.carTpls.dataArray.push_back(car);
        }
        // Row number and id agree, and row 5 is the only bonus level. The track number cycles
        // through 1 to 3, the range Problems accepts, and the difficulty through 1 to 5: row 5
        // gets track 3 and difficulty 1. Only the bonus row has float parameters and gem
        // objectives, as gem shares are refused on levels without gems.
        for (int id = 0; id < 12; ++id) {
            const bool bonus = id == 5;
            t.levelTpls.dataArray.push_back(
                {id, id % 3 + 1, static_cast<int>(bonus ? LevelType::Bonus : LevelType::General), 1 + id % 5, 1, 3000,
                 bonus ? std::vector<float>{20.0f, 2000.0f} : std::vector<float>{}, "level",
                 bonus ? std::vector<LevelObjective>{{"gems", 40}, {"gems", 70}, {"gems", 95}}
                       : std::vector<LevelObjective>{{"overtakes", 3}, {"time", 140}, {"streak", 2}},
                 40});
        }
        // The missions point at configs 2 and 3. Config 1 is the advertisement mission, which the
        // mission table may not name.
        t.missionTpls.dataArray = {{1, 2}, {2, 3}};
        t.missionConfigTpls.dataArray = {{1, static_cast<int>(MissionTpye::WatchAD), 100, 0, "ad"},
                                         {2, static_cast<int>(MissionTpye::Overtake), 100, 10, "pass"},
                                         {3, static_cast<int>(MissionTpye::CompleteLevel), 100, 2, "win"}};
        // The first two entries show cars 1 and 2; the other thirteen have id 0, standing for no
        // player car.
        for (int i = 0; i < 15; ++i)
            t.carPrefabTpls.dataArray.push_back({i < 2 ? i + 1 : 0, MODEL, MODEL, {0.5f, 0.5f, 0.5f}});
        return t;
    }

    // Writes all five tables every time, so whatever an earlier case left in the folder is
    // replaced as a whole.
    void Write(const TemplateTables& t) {
        WriteTable(TemplateLoader::CARS, engine::Json::Write(t.carTpls.dataArray));
        WriteTable(TemplateLoader::LEVELS, engine::Json::Write(t.levelTpls.dataArray));
        WriteTable(TemplateLoader::MISSIONS, engine::Json::Write(t.missionTpls.dataArray));
        WriteTable(TemplateLoader::MISSION_CONFIGS, engine::Json::Write(t.missionConfigTpls.dataArray));
        WriteTable(TemplateLoader::CAR_PREFABS, engine::Json::Write(t.carPrefabTpls.dataArray));
    }
    void WriteTable(const std::string& table, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it back.
        std::ofstream(TemplateLoader::TablePath(m_folder.Path(), table)) << text;
    }
    std::string ReadTable(const std::string& table) {
        std::ifstream in(TemplateLoader::TablePath(m_folder.Path(), table));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs the checker on the folder as it is now and keeps the order of its reports, which the
    // exact comparisons depend on. The scene predicate stands in for the registered race scenes:
    // tracks 1 to 3 exist, so a row with track 9 is reported.
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        const auto scenes = [](int resid) { return resid >= 1 && resid <= 3; };
        for (const ContentProblem& p : ContentCheck::Check(m_folder.Path(), scenes)) lines.push_back(p.Format());
        return lines;
    }

    TempFolder m_folder;
    TemplateTables m_tables;
};

// Runs against the real content, so the counts in the summary have to be updated whenever a row is
// added to or removed from a shipped table. A failure prints the output, which then holds the
// reports.
TEST_F(ContentCheckTest, TheShippedContentPassesWithAOneLineSummary) {
    std::ostringstream out;
    const auto threeLayouts = [](int resid) { return resid >= 1 && resid <= 3; };
    EXPECT_EQ(ContentCheck::Run(out, engine::Resources::ContentRoot(), threeLayouts), 0) << out.str();
    EXPECT_EQ(out.str(),
              "content ok: 14 cars, 45 levels, 34 mission steps, 18 mission configs, 17 race car templates\n");
}

TEST_F(ContentCheckTest, EachBrokenRuleIsReportedWithItsTableRowAndColumn) {
    Write(m_tables);
    // Proves that the starting tables give no report, so a report in a case below comes from the
    // change that case makes.
    ASSERT_EQ(Problems(), std::vector<std::string>{});

    struct Case {
        std::function<void(TemplateTables&)> breakIt;
        std::vector<std::string> expected;
    };
    // One change can rightly give several reports. Setting the third config's id to 2 both repeats
    // the row before it and leaves mission row 1 pointing at config 3, which no longer exists, so
    // two lines are expected.
    const Case cases[] = {
        {[](TemplateTables& t) { t.carTpls.dataArray[1].Topspeed = 60.0f; },
         {"table cars row 1 column topspeed: equals basespeed (60)"}},
        {[](TemplateTables& t) { t.carTpls.dataArray[0].Tophandling = 0.0f; },
         {"table cars row 0 column tophandling: equals basehandling (0)"}},
        {[](TemplateTables& t) { t.carTpls.dataArray[1].ID = 5; },
         {"table cars row 1 column id: is 5; row 1 must have id 2"}},
        {[](TemplateTables& t) { t.carTpls.dataArray[1].Unlockcost = 0; },
         {"table cars row 1 column unlockcost: is 0; an unlock of cost 0 or less is refused"}},
        {[](TemplateTables& t) { t.carTpls.dataArray[0].Performanceparams.pop_back(); },
         {"table cars row 0 column performanceparams: has 3 entries, needs 4"}},
        {[](TemplateTables& t) { t.levelTpls.dataArray.resize(11); },
         {"table levels: 11 rows; at least 12 are needed by the level cycle"}},
        {[](TemplateTables& t) {
             // Both values lie one past the top of their range, and both reports are wanted: the
             // checker must not stop at the first fault in a row.
             t.levelTpls.dataArray[3].Type = 4;
             t.levelTpls.dataArray[3].Difficulty = 6;
         },
         {"table levels row 3 column type: is 4; must be 1 (general), 2 (chase) or 3 (bonus)",
          "table levels row 3 column difficulty: is 6; traffic grades are 1 to 5"}},
        {[](TemplateTables& t) { t.levelTpls.dataArray[2].Resid = 9; },
         {"table levels row 2 column resid: no race scene \"Track9\""}},
        {[](TemplateTables& t) { t.levelTpls.dataArray[5].Floatparams = {20.0f}; },
         {"table levels row 5 column floatparams: has 1 entries; a bonus level needs the gem count and the strip end"}},
        {[](TemplateTables& t) {
             // Keeps the gem count at 20 and shortens only the strip, so both entries are present
             // and the report is about the distance: 400 is below the 480 that 20 gems need.
             t.levelTpls.dataArray[5].Floatparams = {20.0f, 400.0f};
         },
         {"table levels row 5 column floatparams: strip end (entry 1) is 400; 20 gems need at least 480"}},
        {[](TemplateTables& t) {
             // Covers the objective rules in one go, spread over rows so each report can be told
             // apart. Row 1 keeps two objectives, and the unknown kind in the first is still
             // reported beside the short count. Row 2 is a general level, so its gem share is
             // wrong whatever the target, while on bonus row 5 the kind is allowed and only the
             // target of 120 is at fault.
             t.levelTpls.dataArray[1].Objectives.pop_back();
             t.levelTpls.dataArray[1].Objectives[0] = {"drift", 3};
             t.levelTpls.dataArray[2].Objectives[1] = {"gems", 50};
             t.levelTpls.dataArray[5].Objectives[2] = {"gems", 120};
             t.levelTpls.dataArray[6].Objectives[0] = {"overtakes", 0};
             t.levelTpls.dataArray[6].Starbonus = -5;
         },
         {"table levels row 1 column objectives: has 2 entries; a level names 3",
          "table levels row 1 column objectives[0]: kind \"drift\" is not one of overtakes, closePasses, streak, time, "
          "health, gems",
          "table levels row 2 column objectives[1]: a gem share on a level without gems",
          "table levels row 5 column objectives[2]: target 120 cannot be met",
          "table levels row 6 column objectives[0]: target 0 cannot be met",
          "table levels row 6 column starbonus: is -5; a bonus is never negative"}},
        {[](TemplateTables& t) { t.levelTpls.dataArray[0].Type = 2; },
         {"table levels row 0 column type: is not 1 (general); row id 0 is the teaching level, a general race"}},
        {[](TemplateTables& t) { t.missionTpls.dataArray[1].Configid = 99; },
         {"table missions row 1 column configid: 99 has no mission config row"}},
        {[](TemplateTables& t) { t.missionTpls.dataArray[0].Configid = 1; },
         {"table missions row 0 column configid: 1 is an advertisement mission; the missions model mixes those in "
          "itself"}},
        {[](TemplateTables& t) { t.missionTpls.dataArray.pop_back(); },
         {"table missions: 1 rows; rows 0 and 1 seed a new profile's missions"}},
        {[](TemplateTables& t) { t.missionConfigTpls.dataArray[0].Condition = 1; },
         {"table missionconfigs row 0 column condition: is 1; an advertisement mission is never counted, so it needs "
          "0"}},
        {[](TemplateTables& t) { t.missionConfigTpls.dataArray[2].ID = 2; },
         {"table missions row 1 column configid: 3 has no mission config row",
          "table missionconfigs row 2 column id: 2 repeats row 1; lookups find row 1 only"}},
        {[](TemplateTables& t) { t.missionConfigTpls.dataArray[0].Type = 2; },
         {"table missionconfigs row 0 column type: is 2; id 1 must be the advertisement mission (1)",
          "table missionconfigs row 0 column condition: is 0; the mission would be done when offered"}},
        {[](TemplateTables& t) { t.carPrefabTpls.dataArray.resize(14); },
         {"table carprefabs: 14 entries; traffic draws 15 distinct ones per race"}},
        {[](TemplateTables& t) { t.carPrefabTpls.dataArray[1].ID = 0; },
         {"table carprefabs row 1 column id: is 0; entry 1 shows car id 2"}},
    };
    for (const Case& c : cases) {
        // Starts from fresh tables, so the changes of earlier cases do not add up.
        TemplateTables broken = ValidTables();
        c.breakIt(broken);
        Write(broken);
        // Compares whole lists, so an extra, missing or reordered report fails the case as well.
        EXPECT_EQ(Problems(), c.expected);
    }
}

TEST_F(ContentCheckTest, UnreadableFilesMisspeltColumnsAndWrongTypesAreReportedWhereTheyAre) {
    struct Case {
        const char* table;
        std::function<std::string(std::string)> breakIt;
        // Lines that must be among the reports; others may appear beside them. An empty list asks
        // only that something is reported, as for the level table whose opening bracket is
        // removed.
        std::vector<std::string> expectedAmong;
    };
    // Returns an edit that changes only the first match, which is why the expected reports name
    // row 0. The searched text must occur exactly as the JSON writer lays it out, without a space
    // after the colon; if it is not found, replace throws std::out_of_range.
    const auto replace = [](std::string from, std::string to) {
        return [from, to](std::string text) { return text.replace(text.find(from), from.size(), to); };
    };
    const Case cases[] = {
        {TemplateLoader::CARS,
         replace("\"topspeed\"", "\"topsped\""),
         {"table cars row 0 column topspeed: missing", "table cars row 0 column topsped: unknown column"}},
        {TemplateLoader::LEVELS,
         replace("\"type\":1", "\"type\":\"fast\""),
         {"table levels row 0 column type: expected an integer, found a string (\"fast\")"}},
        {TemplateLoader::LEVELS, replace("[{", "{"), {}},
        {TemplateLoader::MISSIONS,
         [](std::string) { return std::string("[[1, 2]]"); },
         {"table missions row 0: expected a row object, found an array"}},
    };
    for (const Case& c : cases) {
        // Restores the valid tables first, then damages the text of a single one. Working on the
        // text allows faults that the typed rows cannot express, such as a misspelt column.
        Write(m_tables);
        WriteTable(c.table, c.breakIt(ReadTable(c.table)));
        const std::vector<std::string> problems = Problems();
        EXPECT_FALSE(problems.empty()) << c.table;
        for (const std::string& line : c.expectedAmong) {
            EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line;
        }
    }
    // Malformed text names the file, the line and the column.
    Write(m_tables);
    WriteTable(TemplateLoader::MISSION_CONFIGS, "[\n  {\"id\": 1,\n");
    std::ostringstream out;
    EXPECT_EQ(ContentCheck::Run(out, m_folder.Path(), {}), 1);
    const std::string prefix =
        "table missionconfigs: " + TemplateLoader::TablePath(m_folder.Path(), "missionconfigs") + ": ";
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // output begins with the prefix.
    EXPECT_EQ(out.str().rfind(prefix, 0), 0u) << out.str();
    EXPECT_NE(out.str().find("line 3"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace progression_test
