/*
 * Pairs a copy of the config row with the player's progress, held in m_progress and again in the
 * record that is saved. CopyFromDB and IncreaseProgress set both, so the record is current
 * whenever the owner collects it.
 */
#include "progression/MissionInfo.h"

#include <algorithm>
#include <cstdint>

#include "progression/MissionTpye.h"
#include "progression/TemplateManager.h"

MissionInfo::MissionInfo(int configId) {
    if (const MissionConfigTplData* row = TemplateManager::GetMissionConfigTplData(configId)) {
        m_configTpl = *row;
        m_hasConfig = true;
    }
    m_dbMission.configId = configId;
}

bool MissionInfo::IsAdMission() const { return m_configTpl.Type == static_cast<int>(MissionTpye::WatchAD); }

void MissionInfo::CopyFromDB(const DBMission& info) {
    m_dbMission = info;
    m_progress = info.progress;
}

void MissionInfo::SaveToDB() { m_dbMission.progress = m_progress; }

void MissionInfo::IncreaseProgress(int count) {
    // Summed in 64 bits: a progress near the int range must not wrap.
    const std::int64_t sum = static_cast<std::int64_t>(m_progress) + count;
    // With a condition of 5, progress 4 plus 3 gives 5.
    m_progress = static_cast<int>(std::min<std::int64_t>(sum, condition()));
    m_dbMission.progress = m_progress;
}
