// Traffic decision cost per car per frame: one spawner step plus one traffic
// AI step for each of 60 traffic cars (30 in each lane, from the shipped car
// templates) on a straight road, the player among them; physics is not
// stepped. Counters:
//   per_car_frame   seconds per car per frame (the median is the figure)
// Variants: the player in its own lane (the usual case), the player out in
// the oncoming lane (the oncoming cars look for it, flash and dodge), and
// the same with each car's action step added (waypoints, steering, the
// check behind the player), which runs at physics rate in a race.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/NpcAI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "race/Game.h"
#include "road/CarNpcSpawner.h"
#include "road/TrackLoader.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarNpc.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CarTemplateLoader.h"

namespace {

constexpr int CARS = 60;
const char* const SHAPES[] = {"car01", "car02", "car03", "car05", "car07", "truck", "bus", "van"};

// A straight road 5000 long.
const char* const TRACK = R"({"look":"day","pieces":[{"name":"s","Length":50,"Waypoints/Up":[[2,0,0],[2,0,50]],
    "Waypoints/Down":[[-2,0,50],[-2,0,0]]}],"segments":[{"piece":"s","count":100}],"EndPoint":[0,0,5000]})";

struct Race {
    engine::Engine engine;
    Game* game = nullptr;
    CarPlayer* player = nullptr;
    std::vector<CarNpc*> cars;
    std::vector<std::unique_ptr<NpcAI>> ais;

    explicit Race(float playerX) {
        engine::Log::SetConsole(false);
        engine::Random::Seed(5);
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::GameObject::Create("Ground")->AddComponent<engine::GroundPlane>();
        TrackData data;
        TrackLoader::Parse(TRACK, "bench track", data);
        TrackLoader::Build(data, false);
        engine::GameObject* controller = engine::GameObject::Create("Game");
        game = controller->AddComponent<Game>();
        game->BuildRoad();
        for (const char* shape : SHAPES) game->CarPrefabs.emplace_back(CarTemplateLoader::Load(std::string("cars/") + shape + ".json"));
        AddPlayer(playerX);
        LevelTplData row;
        row.Type = 1;
        row.Difficulty = 3;
        game->SetLevelTpl(row);
        game->StartTraffic();
        AddTraffic();
        engine.RunFrames(2);  // everything started and sorted
    }

    void AddPlayer(float x) {
        engine::GameObject* object = engine::GameObject::Create("Player");
        auto* body = object->AddComponent<engine::RigidBody>();
        body->SetMass(1000.0f);
        body->SetKinematic(true);
        object->AddComponent<CarConfig>();
        player = object->AddComponent<CarPlayer>();
        player->Init(game, engine::Vec3(x, 0.2f, 0.0f), DriveDirection::Up);
        game->SetPlayer(player);
    }

    // The spawner's own traffic, topped up to CARS by cars of the same kind.
    void AddTraffic() {
        CarNpcSpawner& spawner = *game->Spawner();
        for (Car* c : spawner.UpCars()) cars.push_back(static_cast<CarNpc*>(c));
        for (Car* c : spawner.DownCars()) cars.push_back(static_cast<CarNpc*>(c));
        for (int i = 0; static_cast<int>(cars.size()) < CARS; ++i) {
            const DriveDirection dir = i % 2 == 0 ? DriveDirection::Up : DriveDirection::Down;
            auto* car = static_cast<CarNpc*>(spawner.CreateCar(dir, 700.0f + 31.0f * static_cast<float>(i), 30.0f));
            game->AddCars({car});
            cars.push_back(car);
        }
        for (CarNpc* car : cars) ais.push_back(std::make_unique<NpcAI>(car));
    }
};

void Run(benchmark::State& state, float playerX, bool withActions) {
    Race race(playerX);
    CarNpcSpawner& spawner = *race.game->Spawner();
    for (auto _ : state) {
        spawner.Update();
        for (const auto& ai : race.ais) ai->Update();
        if (withActions) {
            for (CarNpc* car : race.cars) car->GetActionMgr()->Update();
        }
    }
    state.counters["per_car_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * CARS, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TrafficAI_PlayerInOwnLane(benchmark::State& state) { Run(state, 2.0f, false); }
void BM_TrafficAI_PlayerInOncomingLane(benchmark::State& state) { Run(state, -2.0f, false); }
void BM_TrafficAIAndActions_PlayerInOwnLane(benchmark::State& state) { Run(state, 2.0f, true); }

}  // namespace

BENCHMARK(BM_TrafficAI_PlayerInOwnLane);
BENCHMARK(BM_TrafficAI_PlayerInOncomingLane);
BENCHMARK(BM_TrafficAIAndActions_PlayerInOwnLane);
BENCHMARK_MAIN();
