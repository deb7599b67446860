#pragma once
// The player's open missions, normally three. Races advance them (overtakes
// as they happen, the other kinds when a won race's reward is collected);
// the missions panel pays a finished one and asks for its replacement.
//
// Replacements come from the mission sequence in order, each row once, with
// the advertisement mission (config id 1) mixed in: about one replacement in
// five while the sequence lasts, and every time once it is used up, but
// never a second one beside other open missions. Once the sequence is used
// up and the advertisement mission is open, collected missions are not replaced.
//
// The state is saved as the JSON document "MissionJson" at the end of each
// counting or collecting operation.
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Singleton.h"
#include "progression/DBMissionData.h"
#include "progression/LevelTpl.h"
#include "progression/MissionInfo.h"
#include "progression/SavedDocument.h"

class MissionModel : public Singleton<MissionModel> {
public:
    static constexpr const char* KEY = "MissionJson";
    static constexpr int AD_MISSION_CONFIG_ID = 1;
    static constexpr float AD_MISSION_CHANCE_ABOVE = 0.8f;  // a draw above this yields the ad mission
    static constexpr float NO_DAMAGE_TOLERANCE = 0.001f;
    static constexpr float LOW_HEALTH_BELOW = 0.2f;

    MissionModel();

    const std::vector<std::shared_ptr<MissionInfo>>& Missions() const { return m_missions; }
    bool HaveCanAwardMission() const;
    const DBMissionData& Document() const { return m_db; }

    // A won race other than the teaching level: `health` from 0 to 1 (1 =
    // undamaged), `gems` the diamonds won in it.
    void FinishLevel(const LevelTplData& levelTpl, float health, int gems);
    // One scored overtake; the level is not used.
    void Overtake(const LevelTplData& levelTpl);
    // Retires a collected mission (the same object as in Missions()) and
    // returns the mission put in its place, or null when it is only removed.
    // A mission that is not open changes nothing but is saved.
    std::shared_ptr<MissionInfo> FinishMissionByInfo(const MissionInfo* info);
    // Collects an open mission that can be awarded: its diamonds are paid and
    // the mission retired in one store transaction, so no stop of the game
    // can keep one without the other. `replacement` takes the mission put in
    // its place (null when it is only removed). False, and nothing changes,
    // for a mission that is not open or not complete.
    bool AwardMission(const MissionInfo* info, std::shared_ptr<MissionInfo>* replacement = nullptr);
    // The next mission to offer, or nothing; advances the sequence index when
    // it hands out a sequence row.
    std::optional<DBMission> GetNextMission();

    void LoadData();
    void Save();

private:
    SavedDocument::State ReadDocument();
    // Opens a MissionInfo per saved record, leaving out those without a config row.
    void OpenSavedMissions(SavedDocument::State state);
    // A saved progress limited to 0 .. condition (logged when it was outside).
    static int ClampProgress(const DBMission& record, int condition);
    static DBMissionData FreshDocument();
    static DBMission Record(int configId) { return DBMission{configId, 0}; }
    bool HasOpenAdMission() const;

    std::vector<std::shared_ptr<MissionInfo>> m_missions;
    DBMissionData m_db;
};
