// One frame of a race with one physics step: the player car on its autopilot
// (PlayerAI.Update and its action queue) and 60 traffic-shaped cars, each
// with a driving action in its queue, on the real physics. Reported per car
// and step ("per_car_step", in seconds), physics included.
#include <benchmark/benchmark.h>

#include <memory>

#include "ai/CarActionBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/GroundPlane.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/GameConsts.h"
#include "progression/CarInfo.h"
#include "race/Game.h"
#include "vehicles/CarPlayer.h"
#include "vehicles/CarTemplateLoader.h"

using engine::Vec3;

namespace {

constexpr int TRAFFIC = 60;

struct CruiseTag {};

// Holds the lane's heading and a cruising speed, as traffic driving does.
class CruiseAction : public CarActionBase<CruiseTag> {
public:
    using CarActionBase::CarActionBase;
    void Update() override {
        const float heading = m_car->Direction == DriveDirection::Up ? 0.0f : 180.0f;
        m_car->UpdateSteer(engine::math::DeltaAngle(m_car->SignedAngle(), heading));
        m_car->UpdateMotorTorque(m_car->Speed() < 15.0f ? 1500.0f : 0.0f);
    }
};

class TrafficCar : public Car {
public:
    void OnInit() override {
        Object().SetTag(GameConsts::TAG_NPC);
        AddAction(std::make_shared<CruiseAction>(this));
    }
};

void PlayerAndTraffic(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    engine::Engine engine;
    engine::GameObject::Create("Ground")->AddComponent<engine::GroundPlane>();
    auto* game = engine::GameObject::Create("Game")->AddComponent<Game>();
    engine::GameObject* shape = CarTemplateLoader::Load("cars/car02.json");
    CarTplData row;
    row.Basespeed = row.Topspeed = 55.0f;
    row.Basehandling = row.Tophandling = 1.0f;
    row.Performanceparams = {0.3f, 0.3f, 2500.0f, 2500.0f};
    CarInfo info(row);
    info.CopyFromDB(DBCarInfo{});
    auto* player = engine::GameObject::Instantiate(*shape)->AddComponent<CarPlayer>();
    player->SetInfo(&info);
    player->Init(game, Vec3(5, 0.2f, 0), DriveDirection::Up);
    player->IsAiDriving = true;
    game->SetPlayer(player);
    std::vector<Car*> traffic;
    for (int i = 0; i < TRAFFIC; ++i) {
        const bool up = i % 2 == 0;
        auto* car = engine::GameObject::Instantiate(*shape)->AddComponent<TrafficCar>();
        car->Init(game, Vec3(up ? 2.0f : -2.0f, 0.1f, 60.0f + 25.0f * static_cast<float>(i)),
                  up ? DriveDirection::Up : DriveDirection::Down);
        traffic.push_back(car);
    }
    game->AddCars(traffic);
    engine.RunFrames(60);  // settle on the springs and get going
    for (auto _ : state) engine.RunFrame(engine::Time::FIXED_DELTA_TIME);
    // Seconds per car and step (shown with its SI prefix, e.g. "8u" for 8 µs).
    state.counters["per_car_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * (TRAFFIC + 1),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(PlayerAndTraffic)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
