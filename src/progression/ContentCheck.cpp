/*
 * Reads the content tables, runs one check per table and gathers the faults in a single list,
 * which Run prints and Check returns. Loading comes first and puts its own problems into the same
 * list, so reading faults stand ahead of the faults found by the checks. Each check wraps the list
 * in a Faults object that carries the table's name, and goes on after a fault so that one run
 * shows as much as possible. Levels are also compared with the race scenes, and car prefabs with
 * the car rows and the files on disk.
 */
#include "progression/ContentCheck.h"

#include <filesystem>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "progression/LevelKind.h"
#include "progression/Objectives.h"
#include "progression/MissionTpye.h"
#include "progression/PerformanceParams.h"
#include "progression/TemplateLoader.h"

using engine::Str;

namespace {

// Joined with a level's resid to give the scene name: resid 3 asks for "Track3".
constexpr const char* RACE_SCENE_PREFIX = "Track";

// Collects the faults of one table with its name filled in.
class Faults {
public:
    Faults(const char* table, std::vector<ContentProblem>& out) : m_table(table), m_out(out) {}
    // Row -1 and an empty column make Format leave both parts out, so the line names the table
    // alone.
    void Table(std::string text) { m_out.push_back({m_table, -1, "", std::move(text)}); }
    void Cell(std::size_t row, std::string column, std::string text) {
        m_out.push_back({m_table, static_cast<int>(row), std::move(column), std::move(text)});
    }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* m_table;
    // The caller's own list: a fault is in it as soon as it is reported, with nothing to hand over
    // at the end.
    std::vector<ContentProblem>& m_out;
};

// Takes the mission types as one unbroken range; a type numbered outside WatchAD to LowHealth is
// refused until these bounds move.
bool IsMissionType(int type) {
    return type >= static_cast<int>(MissionTpye::WatchAD) && type <= static_cast<int>(MissionTpye::LowHealth);
}

// The first row with the id wins, which is why CheckMissionConfigs reports repeated ids. The
// result points into the tables and is null when no row matches.
const MissionConfigTplData* FindConfig(const TemplateTables& t, int id) {
    for (const MissionConfigTplData& row : t.missionConfigTpls.dataArray) {
        if (row.ID == id) return &row;
    }
    return nullptr;
}

// Three objectives a level, each of a kind the game knows and with a target
// a race can reach; a gem share only where the road carries gems.
void CheckObjectives(const LevelTplData& r, std::size_t i, const LevelKind* kind, Faults& f) {
    if (r.Objectives.size() != static_cast<std::size_t>(Objectives::MAX_STARS)) {
        f.Cell(i, "objectives", Str("has ", r.Objectives.size(), " entries; a level names ", Objectives::MAX_STARS));
    }
    // A wrong number of entries does not stop the check; those present are still looked at, with
    // at most one fault each.
    for (std::size_t k = 0; k < r.Objectives.size(); ++k) {
        const LevelObjective& o = r.Objectives[k];
        const std::string where = Str("objectives[", k, "]");
        if (!Objectives::IsKnownKind(o.kind)) {
            f.Cell(i, where, Str("kind \"", o.kind, "\" is not one of overtakes, closePasses, streak, time, health, gems"));
        } else if (o.target < 1 || ((o.kind == "health" || o.kind == "gems") && o.target > 100)) {
            // Each kind needs a target of at least 1, and health and gems also end at 100: health
            // 101 is reported, overtakes 101 is not.
            f.Cell(i, where, Str("target ", o.target, " cannot be met"));
        } else if (o.kind == "gems" && !(kind && kind->gems)) {
            // An unknown level type leaves kind null, which counts as no gems, so a gem objective
            // there is reported beside the bad type.
            f.Cell(i, where, "a gem share on a level without gems");
        }
    }
    if (r.Starbonus < 0) f.Cell(i, "starbonus", Str("is ", r.Starbonus, "; a bonus is never negative"));
}

}  // namespace

int ContentCheck::Run(std::ostream& out) { return Run(out, engine::Resources::ContentRoot()); }

// Race scenes must be registered before this call, or the resid check falls back to the number
// alone.
int ContentCheck::Run(std::ostream& out, const std::string& contentFolder) {
    return Run(out, contentFolder, RegisteredRaceScenes());
}

int ContentCheck::Run(std::ostream& out, const std::string& contentFolder, const RaceSceneQuery& raceSceneExists,
                      const FileCheck& files) {
    std::vector<ContentProblem> problems;
    const TemplateTables tables = TemplateLoader::Load(contentFolder, problems);
    CheckTables(tables, contentFolder, raceSceneExists, problems);
    // Runs even after table faults, and what it appends counts towards the result below. An empty
    // std::function would throw if called, hence the test.
    const std::string filesChecked = files ? files(problems) : std::string();
    for (const ContentProblem& p : problems) out << p.Format() << '\n';
    if (!problems.empty()) {
        out << problems.size() << " content problem(s) in " << contentFolder << '\n';
        return 1;
    }
    out << Summary(tables, static_cast<bool>(raceSceneExists));
    if (!filesChecked.empty()) out << "; " << filesChecked;
    out << '\n';
    return 0;
}

std::vector<ContentProblem> ContentCheck::Check(const std::string& contentFolder,
                                                const RaceSceneQuery& raceSceneExists) {
    std::vector<ContentProblem> problems;
    const TemplateTables tables = TemplateLoader::Load(contentFolder, problems);
    CheckTables(tables, contentFolder, raceSceneExists, problems);
    return problems;
}

// Problems met while reading the tables are not in this result; whoever loaded them holds those.
std::vector<ContentProblem> ContentCheck::CheckRead(const TemplateTables& tables, const std::string& contentFolder,
                                                    const RaceSceneQuery& raceSceneExists) {
    std::vector<ContentProblem> problems;
    CheckTables(tables, contentFolder, raceSceneExists, problems);
    return problems;
}

// An empty query means "unknown" and differs from one that answers false: without it, a program
// with no race scenes registered would get a fault for every level.
ContentCheck::RaceSceneQuery ContentCheck::RegisteredRaceScenes() {
    bool anyRaceScene = false;
    for (const std::string& name : engine::SceneManager::RegisteredNames()) {
        // Searching backwards from position 0 can match only at the start, so "Track12" counts and
        // "OldTrack1" does not.
        if (name.rfind(RACE_SCENE_PREFIX, 0) == 0) anyRaceScene = true;
    }
    if (!anyRaceScene) return {};
    // The registry is asked at each call, so the answer follows scenes registered after the query
    // was made.
    return [](int resid) { return engine::SceneManager::IsRegistered(Str(RACE_SCENE_PREFIX, resid)); };
}

// The order of the calls is the order of the report; no check depends on another having passed.
void ContentCheck::CheckTables(const TemplateTables& t, const std::string& contentFolder,
                               const RaceSceneQuery& raceSceneExists, std::vector<ContentProblem>& out) {
    CheckCars(t, out);
    CheckLevels(t, raceSceneExists, out);
    CheckMissions(t, out);
    CheckMissionConfigs(t, out);
    CheckCarPrefabs(t, contentFolder, out);
}

void ContentCheck::CheckCars(const TemplateTables& t, std::vector<ContentProblem>& out) {
    Faults f(TemplateLoader::CARS, out);
    const std::vector<CarTplData>& rows = t.carTpls.dataArray;
    if (rows.empty()) f.Table("no rows; the garage needs at least one car");
    if (rows.size() > MAX_GARAGE_CARS) {
        f.Table(Str(rows.size(), " rows; the garage shows at most ", MAX_GARAGE_CARS));
    }
    bool anyArmor = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CarTplData& r = rows[i];
        // Ids follow the position: row 0 has id 1, row 1 has id 2.
        if (r.ID != static_cast<int>(i) + 1) f.Cell(i, "id", Str("is ", r.ID, "; row ", i, " must have id ", i + 1));
        if (r.Basespeed <= 0.0f) f.Cell(i, "basespeed", Str("must be positive, is ", r.Basespeed));
        if (r.Topspeed <= 0.0f) f.Cell(i, "topspeed", Str("must be positive, is ", r.Topspeed));
        // Compared exactly, since only a difference of precisely zero spoils a division by it; 50
        // and 50.5 pass.
        if (r.Topspeed == r.Basespeed) f.Cell(i, "topspeed", Str("equals basespeed (", r.Basespeed, ")"));
        if (r.Tophandling == r.Basehandling) {
            f.Cell(i, "tophandling", Str("equals basehandling (", r.Basehandling, ")"));
        }
        // The torques are read only from a row with enough entries; a short row gets the count
        // fault alone.
        if (r.Performanceparams.size() < PerformanceParams::COUNT) {
            f.Cell(i, "performanceparams",
                   Str("has ", r.Performanceparams.size(), " entries, needs ", PerformanceParams::COUNT));
        } else if (PerformanceParams::GetBaseMotorTorque(r) <= 0.0f ||
                   PerformanceParams::GetTopMotorTorque(r) <= 0.0f) {
            f.Cell(i, "performanceparams", "motor torques (entries 2 and 3) must be positive");
        }
        // The first car is exempt because the garage holds it unlocked from the start.
        if (i > 0 && r.Unlockcost <= 0) {
            f.Cell(i, "unlockcost", Str("is ", r.Unlockcost, "; an unlock of cost 0 or less is refused"));
        }
        if (r.Toparmor > 0.0f) anyArmor = true;
    }
    // CarsModel starts its highest armour at 0 and takes the maximum over the rows, so one
    // positive value is enough. An empty table already has its own fault.
    if (!rows.empty() && !anyArmor) f.Table("no row has a positive toparmor; damage is scaled by the highest armour");
}

void ContentCheck::CheckLevels(const TemplateTables& t, const RaceSceneQuery& raceSceneExists,
                               std::vector<ContentProblem>& out) {
    Faults f(TemplateLoader::LEVELS, out);
    const std::vector<LevelTplData>& rows = t.levelTpls.dataArray;
    if (rows.size() < MIN_LEVEL_ROWS) {
        f.Table(Str(rows.size(), " rows; at least ", MIN_LEVEL_ROWS, " are needed by the level cycle"));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelTplData& r = rows[i];
        const LevelKind* kind = LevelKind::OfType(r.Type);
        if (!kind) f.Cell(i, "type", Str("is ", r.Type, "; must be 1 (general), 2 (chase) or 3 (bonus)"));
        // Comparing addresses works because OfType and General refer to the same entry in the kind
        // table. An unknown type is skipped here, as it was just reported for this cell.
        if (r.ID == 0 && kind && kind != &LevelKind::General()) {
            f.Cell(i, "type", "is not 1 (general); row id 0 is the teaching level, a general race");
        }
        if (r.Difficulty < MIN_DIFFICULTY || r.Difficulty > MAX_DIFFICULTY) {
            f.Cell(i, "difficulty",
                   Str("is ", r.Difficulty, "; traffic grades are ", MIN_DIFFICULTY, " to ", MAX_DIFFICULTY));
        }
        if (raceSceneExists && !raceSceneExists(r.Resid)) {
            f.Cell(i, "resid", Str("no race scene \"", RACE_SCENE_PREFIX, r.Resid, "\""));
        } else if (!raceSceneExists && r.Resid < 1) {
            f.Cell(i, "resid", Str("is ", r.Resid, "; race scene numbers start at 1"));
        }
        CheckObjectives(r, i, kind, f);
        // Only gem levels use the checks below; an unknown type also ends here.
        if (!kind || !kind->gems) continue;
        if (r.Floatparams.size() < 2) {
            f.Cell(i, "floatparams",
                   Str("has ", r.Floatparams.size(), " entries; a bonus level needs the gem count and the strip end"));
            // Entries 0 and 1 are read next, so a shorter row must stop here.
            continue;
        }
        // Cut to a whole number as in LevelKind::GemCount, so 0.9 becomes 0 gems and is reported.
        const int gems = static_cast<int>(r.Floatparams[0]);
        // Gems start at 100 and lie 20 apart; the strip end must leave room for them.
        const float shortest = 100.0f + 20.0f * static_cast<float>(gems - 1);
        // Ten gems need 100 + 20 * 9 = 280: a strip end of 279 is reported, 280 passes. The count
        // is tested first because the formula means nothing for 0 gems.
        if (gems < 1) {
            f.Cell(i, "floatparams", Str("gem count (entry 0) is ", r.Floatparams[0], "; a bonus level needs gems"));
        } else if (r.Floatparams[1] < shortest) {
            f.Cell(i, "floatparams",
                   Str("strip end (entry 1) is ", r.Floatparams[1], "; ", gems, " gems need at least ", shortest));
        }
    }
}

void ContentCheck::CheckMissions(const TemplateTables& t, std::vector<ContentProblem>& out) {
    Faults f(TemplateLoader::MISSIONS, out);
    const std::vector<MissionTplData>& rows = t.missionTpls.dataArray;
    if (rows.size() < 2) f.Table(Str(rows.size(), " rows; rows 0 and 1 seed a new profile's missions"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Looked up by id, not by position; the null case comes first so that the type is read
        // only from a row that exists.
        const MissionConfigTplData* config = FindConfig(t, rows[i].Configid);
        if (!config) {
            f.Cell(i, "configid", Str(rows[i].Configid, " has no mission config row"));
        } else if (config->Type == static_cast<int>(MissionTpye::WatchAD)) {
            f.Cell(i, "configid",
                   Str(rows[i].Configid, " is an advertisement mission; the missions model mixes those in itself"));
        }
    }
}

void ContentCheck::CheckMissionConfigs(const TemplateTables& t, std::vector<ContentProblem>& out) {
    Faults f(TemplateLoader::MISSION_CONFIGS, out);
    const std::vector<MissionConfigTplData>& rows = t.missionConfigTpls.dataArray;
    if (!FindConfig(t, 1)) f.Table("no row with id 1, the advertisement mission");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MissionConfigTplData& r = rows[i];
        // Compares with earlier rows only and stops at the first match: for ids 4, 4, 4, rows 1
        // and 2 are each reported once, both naming row 0.
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].ID == r.ID) {
                f.Cell(i, "id", Str(r.ID, " repeats row ", j, "; lookups find row ", j, " only"));
                break;
            }
        }
        const bool isAd = r.Type == static_cast<int>(MissionTpye::WatchAD);
        if (r.ID == 1 && !isAd) f.Cell(i, "type", Str("is ", r.Type, "; id 1 must be the advertisement mission (1)"));
        // Separate from the test above, so id 1 with type 9 gets both faults.
        if (!IsMissionType(r.Type)) f.Cell(i, "type", Str("is ", r.Type, "; mission types are 1 to 6"));
        if (r.Reward <= 0) f.Cell(i, "reward", Str("must be positive, is ", r.Reward));
        if (isAd && r.Condition != 0) {
            f.Cell(i, "condition",
                   Str("is ", r.Condition, "; an advertisement mission is never counted, so it needs 0"));
        }
        // Progress starts at 0, so a condition of 0 would already be met. An unknown type is left
        // out, as its meaning for the condition is not known.
        if (!isAd && IsMissionType(r.Type) && r.Condition <= 0) {
            f.Cell(i, "condition", Str("is ", r.Condition, "; the mission would be done when offered"));
        }
    }
}

void ContentCheck::CheckCarPrefabs(const TemplateTables& t, const std::string& contentFolder,
                                   std::vector<ContentProblem>& out) {
    Faults f(TemplateLoader::CAR_PREFABS, out);
    const std::vector<CarPrefabTplData>& rows = t.carPrefabTpls.dataArray;
    const std::size_t carRows = t.carTpls.dataArray.size();
    if (rows.size() < MIN_CAR_PREFABS) {
        f.Table(Str(rows.size(), " entries; traffic draws ", MIN_CAR_PREFABS, " distinct ones per race"));
    }
    if (rows.size() < carRows) f.Table(Str(rows.size(), " entries for ", carRows, " car rows; every car needs one"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CarPrefabTplData& r = rows[i];
        // With 14 car rows, entry 13 must have id 14 and entry 14, being traffic only, id 0.
        const int expected = i < carRows ? static_cast<int>(i) + 1 : 0;
        if (r.ID != expected) {
            f.Cell(i, "id",
                   Str("is ", r.ID, "; entry ", i, i < carRows ? " shows car id " : " is traffic only, id ", expected));
        }
        const std::string model = contentFolder + "/models/" + r.Model + ".obj";
        // An empty name is refused before the disk is asked, since the path would then point at a
        // file called just ".obj".
        if (r.Model.empty() || !std::filesystem::is_regular_file(model)) {
            f.Cell(i, "model", Str("no model file ", model));
        }
        const std::string templateFile = contentFolder + "/cars/" + r.Template + ".json";
        if (r.Template.empty() || !std::filesystem::is_regular_file(templateFile)) {
            f.Cell(i, "template", Str("no car template ", templateFile));
        }
        bool colour = r.Paint.size() == 3;
        // One value out of range spoils the whole colour, giving a single fault per entry. NaN
        // fails the comparisons and is refused too.
        for (float c : r.Paint) colour = colour && c >= 0.0f && c <= 1.0f;
        if (!colour) f.Cell(i, "paint", "must be three values from 0 to 1");
    }
}

// Used only when no problem was found. It has no line end because Run may add the file summary,
// and it says when scenes were unknown so that "ok" does not claim more than was tested.
std::string ContentCheck::Summary(const TemplateTables& t, bool scenesKnown) {
    return Str("content ok: ", t.carTpls.dataArray.size(), " cars, ", t.levelTpls.dataArray.size(), " levels, ",
               t.missionTpls.dataArray.size(), " mission steps, ", t.missionConfigTpls.dataArray.size(),
               " mission configs, ", t.carPrefabTpls.dataArray.size(), " race car templates",
               scenesKnown ? "" : " (no race scene registered: resid only checked to be positive)");
}
