// The saved garage and missions: any text under their keys loads into a
// playable state (an unlocked selected car, levels and progress within the
// rules, some open mission), survives play, and is written back as a
// document that reads again to the same text.
#include <climits>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/store/Json.h"
#include "foundation/Dispatcher.h"
#include "progression/CarsModel.h"
#include "progression/MissionModel.h"
#include "progression/SetModel.h"
#include "progression/UserModel.h"

namespace {

void FreshModels() {
    CarsModel::DestroyInstance();
    MissionModel::DestroyInstance();
    UserModel::DestroyInstance();
    SetModel::DestroyInstance();
    Dispatcher::DestroyInstance();
}

// The text under `key` reads strictly and writes back to itself.
template <class Document>
void ExpectRereads(const char* key) {
    const std::string saved = engine::KeyValueStore::Current().GetString(key);
    Document document;
    fuzz::Expect(static_cast<bool>(engine::Json::Read(saved, document)), "the saved document reads again");
    fuzz::Expect(engine::Json::Write(document) == saved, "the saved document writes back to the same text");
}

void Garage(const std::string& text) {
    engine::KeyValueStore::Current().SetString(CarsModel::KEY, text);
    CarsModel& garage = CarsModel::Instance();
    CarInfo* selected = garage.SelectedCarInfo();
    fuzz::Expect(selected && !selected->Locked(), "the garage has an unlocked selected car");
    UserModel::Instance().SetDiamond(INT_MAX);
    for (const auto& car : garage.CarInfoList()) {
        for (int level : {car->SpeedLevel(), car->HandlingLevel(), car->ArmorLevel()}) {
            fuzz::Expect(level >= 0 && level <= CarInfo::MAX_LEVEL, "levels lie within 0 to 10");
        }
        fuzz::Expect(car->UpgradeSpeedCost() > 0 && car->UpgradeArmorCost() > 0, "prices are positive");
        car->UpgradeHandling(false);
        car->UnlockCar();
    }
    garage.SetCurrentCar(garage.CarInfoList().back().get(), 0);
    ExpectRereads<DBCars>(CarsModel::KEY);
}

void Missions(const std::string& text) {
    engine::KeyValueStore::Current().SetString(MissionModel::KEY, text);
    MissionModel& missions = MissionModel::Instance();
    fuzz::Expect(!missions.Missions().empty(), "some mission is open");
    LevelTplData level;
    level.Type = 1;
    missions.Overtake(level);
    missions.FinishLevel(level, 0.1f, INT_MAX);
    for (const auto& mission : missions.Missions()) {
        fuzz::Expect(mission->progress() >= 0 && mission->progress() <= std::max(mission->condition(), 0),
                     "progress lies within 0 and the condition");
    }
    missions.FinishMissionByInfo(missions.Missions().front().get());
    ExpectRereads<DBMissionData>(MissionModel::KEY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::World world;
    const std::string text = fuzz::Text(data, size);
    engine::KeyValueStore::Current().DeleteAll();
    FreshModels();
    Garage(text);
    Missions(text);
    world.engine.RunFrames(1);  // destroys what the models left behind (destruction waits for a frame's end)
    return 0;
}
