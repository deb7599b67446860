#pragma once
// Reads the content tables from a content folder. Each table is one file,
// tables/<name>.json, holding a single array of row objects whose member
// names are the table's column names.
//
// Reading is forgiving, as the game must start on imperfect content: a cell
// of the wrong type keeps its column's default, a missing file gives an empty
// table, and every such fault is reported (the content check prints them, the
// game logs them). Rows are never dropped, since the garage matches saved
// cars to car rows by position.
#include <string>
#include <string_view>
#include <vector>

#include "progression/ContentProblem.h"
#include "progression/TemplateTables.h"

class TemplateLoader {
public:
    static constexpr const char* CARS = "cars";
    static constexpr const char* LEVELS = "levels";
    static constexpr const char* MISSIONS = "missions";
    static constexpr const char* MISSION_CONFIGS = "missionconfigs";
    static constexpr const char* CAR_PREFABS = "carprefabs";

    // Reads every table under `contentFolder`, appending faults to `problems`.
    static TemplateTables Load(const std::string& contentFolder, std::vector<ContentProblem>& problems);

    // The tables of the content folder in use, read on first use and kept for
    // the process; faults are logged once, as errors.
    static const TemplateTables& Shipped();

    // Reads one table from its text into `tables` (by the table's name, one
    // of the constants above), appending faults to `problems`.
    static void ReadText(const std::string& table, std::string_view text, TemplateTables& tables,
                         std::vector<ContentProblem>& problems);

    // Path of a table's file under a content folder.
    static std::string TablePath(const std::string& contentFolder, const std::string& table);
};
