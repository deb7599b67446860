#include "progression/CarsModel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "progression/SavedDocument.h"
#include "progression/TemplateManager.h"
#include "progression/UserModel.h"

CarsModel::CarsModel() {
    LoadData();
    const std::vector<CarTplData>& rows = TemplateManager::Instance().carTpls.dataArray;
    CompleteDocument(rows.size());
    RepairDocument(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto info = std::make_unique<CarInfo>(rows[i]);
        info->CopyFromDB(m_db.cars[i]);
        m_carInfoList.push_back(std::move(info));
        m_highestSpeed = std::max(m_highestSpeed, rows[i].Topspeed);
        m_highestHandling = std::max(m_highestHandling, rows[i].Tophandling);
        m_highestArmor = std::max(m_highestArmor, rows[i].Toparmor);
    }
    if (!m_carInfoList.empty()) {
        // The selected car is still empty, so an unlocked car here is selected
        // and the garage saved (on a first launch this writes the fresh garage).
        SetCurrentCar(m_carInfoList[static_cast<std::size_t>(m_db.DefaultCarIdx)].get(), 0);
    }
    TryChangeToAdUpgradeMode();
}

void CarsModel::LoadData() {
    const std::size_t rowCount = TemplateManager::Instance().carTpls.dataArray.size();
    DBCars loaded;
    const SavedDocument::State state = SavedDocument::Read(KEY, loaded);
    if (state == SavedDocument::State::Loaded || state == SavedDocument::State::Repaired) {
        m_db = std::move(loaded);
    } else {
        m_db = FreshDocument(rowCount);
    }
}

DBCars CarsModel::FreshDocument(std::size_t carCount) {
    DBCars db;
    db.cars.resize(carCount);
    if (!db.cars.empty()) db.cars[0].Locked = false;
    return db;
}

// A saved garage from before car rows were added gets fresh locked records
// for them (the first car unlocked, as in a fresh garage), and a selected
// position outside the car list falls back to the first car.
void CarsModel::CompleteDocument(std::size_t carCount) {
    if (m_db.cars.size() < carCount) {
        engine::Log::Info(engine::Str("garage: ", carCount - m_db.cars.size(), " new car(s) added to the saved garage"));
        const bool firstMissing = m_db.cars.empty();
        m_db.cars.resize(carCount);
        if (firstMissing) m_db.cars[0].Locked = false;
    }
    if (m_db.DefaultCarIdx < 0 || static_cast<std::size_t>(m_db.DefaultCarIdx) >= carCount) {
        if (carCount > 0) {
            engine::Log::Warning(engine::Str("garage: saved car position ", m_db.DefaultCarIdx,
                                             " is outside the car list; using the first car"));
        }
        m_db.DefaultCarIdx = 0;
    }
}

// Brings a saved garage back within the rules, so that every race has a
// player car and no price or stat runs wild: levels 0 to MAX_LEVEL, the
// first car always unlocked (a fresh garage's own car), and a selection of a
// locked car moved to the first car. Each repair is logged.
void CarsModel::RepairDocument(std::size_t carCount) {
    for (std::size_t i = 0; i < carCount; ++i) {
        DBCarInfo& car = m_db.cars[i];
        for (auto [name, level] : {std::pair{"SpeedLevel", &car.SpeedLevel}, std::pair{"HandlingLevel", &car.HandlingLevel},
                                   std::pair{"ArmorLevel", &car.ArmorLevel}}) {
            const int limited = std::clamp(*level, 0, CarInfo::MAX_LEVEL);
            if (limited == *level) continue;
            engine::Log::Warning(engine::Str("garage: car ", i, " ", name, " ", *level, " is outside 0 to ",
                                             CarInfo::MAX_LEVEL, "; ", limited, " is used"));
            *level = limited;
        }
    }
    if (carCount == 0) return;
    if (m_db.cars[0].Locked) {
        engine::Log::Warning("garage: the first car was saved locked; it is unlocked, as in every garage");
        m_db.cars[0].Locked = false;
    }
    if (m_db.cars[static_cast<std::size_t>(m_db.DefaultCarIdx)].Locked) {
        engine::Log::Warning(engine::Str("garage: the selected car ", m_db.DefaultCarIdx, " is locked; the first car is selected"));
        m_db.DefaultCarIdx = 0;
    }
}

void CarsModel::Save() {
    for (std::size_t i = 0; i < m_carInfoList.size(); ++i) m_db.cars[i] = m_carInfoList[i]->DbCarInfo();
    SavedDocument::Write(KEY, m_db);
}

void CarsModel::SetCurrentCar(CarInfo* info, int from) {
    m_currentCarInfo = info;
    if (info && !info->Locked()) SetSelectedCar(info);
    Dispatcher::Instance().Notify(EventName::SHOW_CAR, Dispatcher::Param{from});
}

void CarsModel::SetSelectedCar(CarInfo* info) {
    if (info == m_selectedCarInfo) return;
    m_selectedCarInfo = info;
    m_db.DefaultCarIdx = PositionOf(info);
    Save();
}

int CarsModel::PositionOf(const CarInfo* info) const {
    for (std::size_t i = 0; i < m_carInfoList.size(); ++i) {
        if (m_carInfoList[i].get() == info) return static_cast<int>(i);
    }
    return -1;
}

float CarsModel::GameClock() { return engine::Engine::HasCurrent() ? engine::Time::TimeSinceStart() : 0.0f; }

void CarsModel::TryChangeToAdUpgradeMode() {
    const UserModel& user = UserModel::Instance();
    if (user.Diamond() > AD_OFFER_MAX_DIAMONDS || user.CurrentLevel() < AD_OFFER_MIN_LEVEL) return;
    if (GameClock() - m_lastUpgradeByAd < AD_OFFER_WAIT) return;
    if (m_carInfoList.empty()) return;
    const auto& flags = m_carInfoList.front()->UpgradeByAdFlags();
    if (std::any_of(flags.begin(), flags.end(), [](bool f) { return f; })) return;  // an offer is open
    const int k = engine::Random::Range(0, 3);
    for (const auto& info : m_carInfoList) info->UpdateAdUpgradeFlags(k == 0, k == 1, k == 2);
}

void CarsModel::ResetAdUpgradeTime() {
    m_lastUpgradeByAd = GameClock();
    for (const auto& info : m_carInfoList) info->UpdateAdUpgradeFlags(false, false, false);
}
