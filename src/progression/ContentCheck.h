#pragma once
// Checks the content tables against what the game expects of them and
// reports every fault, as "table <name> row <index> column <column>: <text>"
// (rows counted from 0 in file order). Checked, beside each file reading as
// its table with exactly the known columns:
//   cars      row i has id i + 1; at most 14 rows (what the garage can show);
//             top and base speed differ, and top and base handling (the
//             garage divides by the differences); four tuning entries;
//             positive speeds and torques; a positive unlock cost for every
//             car but the first; some row with a positive top armour.
//   levels    at least 12 rows (the level cycle reaches back 12); a known
//             type and traffic grade; a race scene for every resid; bonus
//             rows with a gem count and a strip end that leaves room for it.
//   missions  at least two rows; every config id has a config row, and none
//             is the advertisement mission (mixed in by the missions model).
//   missionconfigs  id 1 is the advertisement mission with condition 0;
//             known types; unique ids; positive rewards and conditions.
//   carprefabs  at least 15 entries (traffic draws 15 distinct ones); entry
//             i shows car id i + 1, traffic-only entries id 0; the model file
//             exists; the paint is an RGB colour.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "progression/ContentProblem.h"
#include "progression/TemplateTables.h"

class ContentCheck {
public:
    // Whether the race scene "Track<resid>" exists; empty: unknown, and a
    // resid is then only required to be positive.
    using RaceSceneQuery = std::function<bool(int resid)>;
    // Checks the content's other files (tracks, models ...), appends their
    // problems and returns a summary of what it checked.
    using FileCheck = std::function<std::string(std::vector<ContentProblem>& out)>;

    static constexpr int MIN_LEVEL_ROWS = 12;
    static constexpr int MAX_GARAGE_CARS = 14;
    static constexpr int MIN_CAR_PREFABS = 15;
    static constexpr int MIN_DIFFICULTY = 1;
    static constexpr int MAX_DIFFICULTY = 5;

    // Checks the content folder in use, with the registered race scenes.
    // Prints each fault and returns 1, or prints one summary line and returns 0.
    static int Run(std::ostream& out);
    static int Run(std::ostream& out, const std::string& contentFolder);
    static int Run(std::ostream& out, const std::string& contentFolder, const RaceSceneQuery& raceSceneExists,
                   const FileCheck& files = {});

    // Every fault of the tables under `contentFolder`.
    static std::vector<ContentProblem> Check(const std::string& contentFolder, const RaceSceneQuery& raceSceneExists);

    // Every fault of tables already read (the model and template files are
    // looked for under `contentFolder`).
    static std::vector<ContentProblem> CheckRead(const TemplateTables& tables, const std::string& contentFolder,
                                                 const RaceSceneQuery& raceSceneExists);

    // Asks the scene registry, if it knows of any "Track" scene; else empty.
    static RaceSceneQuery RegisteredRaceScenes();

private:
    static void CheckTables(const TemplateTables& t, const std::string& contentFolder,
                            const RaceSceneQuery& raceSceneExists, std::vector<ContentProblem>& out);
    static void CheckCars(const TemplateTables& t, std::vector<ContentProblem>& out);
    static void CheckLevels(const TemplateTables& t, const RaceSceneQuery& raceSceneExists,
                            std::vector<ContentProblem>& out);
    static void CheckMissions(const TemplateTables& t, std::vector<ContentProblem>& out);
    static void CheckMissionConfigs(const TemplateTables& t, std::vector<ContentProblem>& out);
    static void CheckCarPrefabs(const TemplateTables& t, const std::string& contentFolder,
                                std::vector<ContentProblem>& out);
    static std::string Summary(const TemplateTables& t, bool scenesKnown);
};
