// The player races the car the garage shows, in its paint; no traffic car
// wears that paint (or one near it); the marker light and ring go on once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/GroundPlane.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "progression/CarsModel.h"
#include "progression/LevelType.h"
#include "progression/TemplateLoader.h"
#include "progression/TemplateManager.h"
#include "race/CarPaint.h"
#include "race/Game.h"
#include "race/PlayerLook.h"
#include "vehicles/CarNpc.h"
#include "vehicles/CarPlayer.h"
#include "road/TrafficWorld.h"
#include "vehicles/CarTemplateLoader.h"

using engine::Vec3;

namespace {

// A body wears a paint when a tenth of it or more is near that paint
// (lamps and trim may come near any paint).
bool Wears(const engine::GameObject& car, const Vec3& paint) {
    return CarPaint::ShareNear(car, paint, PlayerLook::NEAR_PAINT) >= 0.1f;
}

// A general race set up by its controller from the shipped car rows, their
// templates painted as the race scene paints them, with the garage's car
// `carId` selected.
struct PaintedRace {
    engine::Engine engine;
    Game* game = nullptr;

    explicit PaintedRace(int carId) {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::GameObject::Create("Ground")->AddComponent<engine::GroundPlane>();
        const TemplateTables& shipped = TemplateLoader::Shipped();
        TemplateManager& tables = TemplateManager::Instance();
        tables.carTpls = shipped.carTpls;
        tables.carPrefabTpls = shipped.carPrefabTpls;
        LevelTplData level;
        level.ID = 1;
        level.Type = static_cast<int>(LevelType::General);
        level.Difficulty = 3;
        tables.levelTpls.dataArray = {level};
        TrackData track;
        if (!TrackLoader::Parse(traffic_test::StraightTrack(40), "test track", track)) throw std::runtime_error("bad test track");
        TrackLoader::Build(track, false);
        CarsModel::DestroyInstance();
        CarsModel::Instance().SetSelectedCar(CarsModel::Instance().CarInfoList()[static_cast<std::size_t>(carId - 1)].get());
        engine::GameObject* controller = engine::GameObject::Create("Game");
        controller->SetActive(false);
        game = controller->AddComponent<Game>();
        for (const CarPrefabTplData& row : tables.carPrefabTpls.dataArray) {
            engine::GameObject* tpl = CarTemplateLoader::Load("cars/" + row.Template + ".json");
            CarPaint::Apply(*tpl, Vec3(row.Paint[0], row.Paint[1], row.Paint[2]));
            game->CarPrefabs.emplace_back(tpl);
        }
        controller->SetActive(true);
    }
    ~PaintedRace() { CarsModel::DestroyInstance(); }
};

class PlayerPaint : public ::testing::TestWithParam<int> {};

}  // namespace

// Car 1 is yellow like the bus; car 6 white like the van and the truck.
TEST_P(PlayerPaint, TheRaceUsesTheGaragePaintAndNoTrafficCarWearsIt) {
    PaintedRace race(GetParam());
    ASSERT_NE(race.game->Player(), nullptr);
    Vec3 paint;
    ASSERT_TRUE(PlayerLook::RowPaint(static_cast<std::size_t>(GetParam() - 1), paint));
    EXPECT_TRUE(Wears(race.game->Player()->Object(), paint)) << "the player car wears its garage paint";
    race.engine.RunSeconds(3.0f);
    int traffic = 0;
    for (const Car* car : race.game->AllCars()) {
        if (!dynamic_cast<const CarNpc*>(car)) continue;
        ++traffic;
        EXPECT_FALSE(Wears(car->Object(), paint)) << car->Object().Name();
    }
    EXPECT_GT(traffic, 5);
    for (const auto& tpl : race.game->CarPrefabs) EXPECT_FALSE(Wears(*tpl, paint)) << tpl->Name();
}

INSTANTIATE_TEST_SUITE_P(Cars, PlayerPaint, ::testing::Values(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Car" + std::to_string(info.param); });

TEST(PlayerLookTest, TheMarkerLightAndRingAreAddedOnce) {
    engine::Engine engine;
    engine::GameObject* car = engine::GameObject::Create("Car");
    PlayerLook::Apply(*car);
    PlayerLook::Apply(*car);
    int lights = 0;
    int rings = 0;
    for (const engine::GameObject* child : car->Children()) {
        lights += child->GetComponent<engine::Light>() ? 1 : 0;
        rings += child->GetComponent<engine::MeshRenderer>() ? 1 : 0;
    }
    EXPECT_EQ(lights, 1);
    EXPECT_EQ(rings, 1);
}
