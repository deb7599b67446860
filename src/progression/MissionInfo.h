#pragma once
// One open mission: its config row and the player's progress towards the
// row's condition. Progress is capped at the condition.
#include "progression/DBMissionData.h"
#include "progression/MissionConfigTpl.h"

class MissionInfo {
public:
    // Takes the config row with this id; without one the mission has an
    // empty config (type 0, condition 0) and HasConfig() is false.
    explicit MissionInfo(int configId);

    const MissionConfigTplData& ConfigTpl() const { return m_configTpl; }
    bool HasConfig() const { return m_hasConfig; }
    int progress() const { return m_progress; }
    int condition() const { return m_configTpl.Condition; }
    bool IsAdMission() const;
    bool CanAward() const { return m_progress >= condition(); }
    const DBMission& DbMission() const { return m_dbMission; }

    void CopyFromDB(const DBMission& info);
    void SaveToDB();
    // Adds to the progress, up to the condition, in the record too. Writes nothing to the store.
    void IncreaseProgress(int count);

private:
    MissionConfigTplData m_configTpl;
    bool m_hasConfig = false;
    DBMission m_dbMission;
    int m_progress = 0;
};
