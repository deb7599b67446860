/*
 * Carries the open missions from the saved document through counting, collecting and replacement.
 * m_missions is the live state; the record list in m_db is rebuilt from it on each Save, while
 * m_db.index marks the sequence row handed out last. Collecting runs from AwardMission through
 * FinishMissionByInfo to GetNextMission, and the slot is refilled or removed before the save.
 * Races enter through FinishLevel and Overtake, which save even when no mission advanced.
 */
#include "progression/MissionModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progression/LevelKind.h"
#include "progression/MissionTpye.h"
#include "progression/SavedDocument.h"
#include "progression/TemplateManager.h"
#include "progression/UserModel.h"
#include "engine/store/KeyValueStore.h"

MissionModel::MissionModel() {
    const SavedDocument::State state = ReadDocument();
    OpenSavedMissions(state);
    if (m_missions.empty()) {
        // The rules always keep a mission open: an empty list is damage, and
        // would leave the player without missions for good.
        engine::Log::Warning("missions: the saved mission list is empty; the first missions are offered again");
        m_db = FreshDocument();
        // Absent stops OpenSavedMissions from setting the stored text aside: these records come
        // from FreshDocument, not from the store.
        OpenSavedMissions(SavedDocument::State::Absent);
        Save();
        return;
    }
    // Whatever was not used as saved is kept aside by now; write what is used.
    if (state == SavedDocument::State::Corrupt || state == SavedDocument::State::Repaired) Save();
}

// Appends to m_missions without clearing it, so the list must be empty on entry. Left-out records
// also vanish from the document at the next Save, which is why the text is set aside first.
void MissionModel::OpenSavedMissions(SavedDocument::State state) {
    std::string aside;  // where the saved text went, once a record is left out
    for (const DBMission& record : m_db.missions) {
        auto info = std::make_shared<MissionInfo>(record.configId);
        if (!info->HasConfig()) {
            // A mission without its config could never be counted or shown; it
            // is left out of play, but the saved text keeps it (the tables may
            // bring its config back).
            if (aside.empty() && state == SavedDocument::State::Loaded) aside = StoredValue::KeepAside(KEY);
            engine::Log::Warning(engine::Str("missions: saved mission with config id ", record.configId,
                                             " has no config row and is left out",
                                             aside.empty() ? "" : "; the saved text is kept under \"" + aside + "\""));
            continue;
        }
        DBMission kept = record;
        // CopyFromDB takes the progress unchecked, so it is limited beforehand.
        kept.progress = ClampProgress(record, info->condition());
        info->CopyFromDB(kept);
        m_missions.push_back(std::move(info));
    }
}

int MissionModel::ClampProgress(const DBMission& record, int condition) {
    // The inner max keeps the bounds in order, as std::clamp is undefined when the upper one is
    // below the lower. With a condition of 5, a saved 8 becomes 5 and a saved -2 becomes 0.
    const int limited = std::clamp(record.progress, 0, std::max(condition, 0));
    if (limited != record.progress) {
        engine::Log::Warning(engine::Str("missions: saved progress ", record.progress, " of mission ", record.configId,
                                         " is outside 0 to ", condition, "; ", limited, " is used"));
    }
    return limited;
}

// Replaces m_db only. The open missions stay as they are, and the next Save writes them over the
// record list read here.
void MissionModel::LoadData() { ReadDocument(); }

SavedDocument::State MissionModel::ReadDocument() {
    DBMissionData loaded;
    const SavedDocument::State state = SavedDocument::Read(KEY, loaded);
    const bool usable = state == SavedDocument::State::Loaded || state == SavedDocument::State::Repaired;
    // Any state but Loaded or Repaired starts from the fresh document; reading into a local keeps
    // a half-read one out of m_db.
    m_db = usable ? std::move(loaded) : FreshDocument();
    return state;
}

// Sequence row 0, the advertisement mission, sequence row 1; index 1.
DBMissionData MissionModel::FreshDocument() {
    const std::vector<MissionTplData>& sequence = TemplateManager::Instance().missionTpls.dataArray;
    DBMissionData db;
    if (!sequence.empty()) db.missions.push_back(Record(sequence[0].Configid));
    // Added whatever the sequence holds, so a fresh document has a mission even when the sequence
    // table is empty.
    db.missions.push_back(Record(AD_MISSION_CONFIG_ID));
    if (sequence.size() > 1) db.missions.push_back(Record(sequence[1].Configid));
    // Rows 0 and 1 are already given out, so the next sequence mission is row 2.
    db.index = 1;
    return db;
}

void MissionModel::Save() {
    // Only the records are rebuilt; index stays as GetNextMission left it.
    m_db.missions.clear();
    for (const auto& info : m_missions) m_db.missions.push_back(info->DbMission());
    SavedDocument::Write(KEY, m_db);
}

bool MissionModel::HaveCanAwardMission() const {
    return std::any_of(m_missions.begin(), m_missions.end(), [](const auto& m) { return m->CanAward(); });
}

void MissionModel::FinishLevel(const LevelTplData& levelTpl, float health, int gems) {
    // Gates the CompleteLevel case alone; the other kinds count whatever the level's kind, so the
    // caller decides which races reach this method.
    const bool racedLevel = LevelKind::Of(levelTpl).finishCompletesLevelMission;
    for (const auto& mission : m_missions) {
        switch (static_cast<MissionTpye>(mission->ConfigTpl().Type)) {
            case MissionTpye::CompleteLevel:
                if (racedLevel) mission->IncreaseProgress(1);
                break;
            case MissionTpye::CollectGems:
                mission->IncreaseProgress(gems);
                break;
            case MissionTpye::NoDamage:
                // The tolerance absorbs float rounding: health 0.9995 still counts as undamaged,
                // 0.998 does not.
                if (1.0f - health < NO_DAMAGE_TOLERANCE) mission->IncreaseProgress(1);
                break;
            case MissionTpye::LowHealth:
                if (health < LOW_HEALTH_BELOW) mission->IncreaseProgress(1);
                break;
            default:  // WatchAD and Overtake are not counted here
                break;
        }
    }
    Save();
}

void MissionModel::Overtake(const LevelTplData& levelTpl) {
    (void)levelTpl;
    for (const auto& mission : m_missions) {
        if (mission->ConfigTpl().Type == static_cast<int>(MissionTpye::Overtake)) mission->IncreaseProgress(1);
    }
    Save();
}

bool MissionModel::AwardMission(const MissionInfo* info, std::shared_ptr<MissionInfo>* replacement) {
    // Compares addresses, so info is not dereferenced until it is known to be an open mission.
    const auto open = std::find_if(m_missions.begin(), m_missions.end(), [info](const auto& m) { return m.get() == info; });
    if (open == m_missions.end() || !info->CanAward()) return false;
    // Read before the mission is retired: m_missions may hold the last reference, and info would
    // then dangle.
    const int reward = info->ConfigTpl().Reward;
    // Must be in scope before FinishMissionByInfo saves and the diamonds are added, so that both
    // fall inside the transaction.
    engine::KeyValueStore::Transaction award(engine::KeyValueStore::Current());
    std::shared_ptr<MissionInfo> next = FinishMissionByInfo(info);
    UserModel::Instance().AddDiamonds(reward);
    if (replacement) *replacement = std::move(next);
    return true;
}

std::shared_ptr<MissionInfo> MissionModel::FinishMissionByInfo(const MissionInfo* info) {
    const auto it =
        std::find_if(m_missions.begin(), m_missions.end(), [info](const auto& m) { return m.get() == info; });
    if (it == m_missions.end()) {
        Save();
        return nullptr;
    }
    const std::size_t position = static_cast<std::size_t>(it - m_missions.begin());
    // Asked while the collected mission is still open: it may be the advertisement mission.
    const std::optional<DBMission> next = GetNextMission();
    if (!next) {
        m_missions.erase(m_missions.begin() + static_cast<std::ptrdiff_t>(position));
        Save();
        return nullptr;
    }
    auto replacement = std::make_shared<MissionInfo>(next->configId);
    if (!replacement->HasConfig()) {
        engine::Log::Error(engine::Str("missions: config id ", next->configId, " has no config row"));
    }
    replacement->CopyFromDB(*next);
    // Reuses the slot, so the other missions keep their places in the list.
    m_missions[position] = replacement;
    Save();
    return replacement;
}

bool MissionModel::HasOpenAdMission() const {
    return std::any_of(m_missions.begin(), m_missions.end(), [](const auto& m) { return m->IsAdMission(); });
}

std::optional<DBMission> MissionModel::GetNextMission() {
    const int i = std::max(m_db.index, 0);  // a damaged negative index restarts the walk
    const int last = static_cast<int>(TemplateManager::Instance().missionTpls.dataArray.size()) - 1;
    // The mission being collected still counts here. Collecting the advertisement mission beside
    // others therefore brings a sequence row or nothing, while a sole open mission is always
    // replaced, so collecting cannot empty the list.
    const bool adBesideOthers = HasOpenAdMission() && m_missions.size() > 1;
    if (!adBesideOthers) {
        // The draw is skipped once the sequence is used up.
        if (i >= last || engine::Random::Value() > AD_MISSION_CHANCE_ABOVE) return Record(AD_MISSION_CONFIG_ID);
    }
    // With ten rows last is 9: index 8 hands out row 9 and becomes 9, and from then on the
    // sequence yields nothing. An empty table gives last -1 and ends here too.
    if (i >= last) return std::nullopt;
    m_db.index = i + 1;
    return Record(TemplateManager::Instance().missionTpls.dataArray[static_cast<std::size_t>(i + 1)].Configid);
}
