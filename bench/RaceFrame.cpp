// A race of a difficulty-5 level raced by the autopilot, headless: the cost
// of one frame (1/60 s of game time) with the traffic, the police car on a
// chase level, physics and all race logic. Reports simulated seconds per
// wall second.
#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/store/KeyValueStore.h"
#include "progression/UserModel.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "vehicles/CarPlayer.h"

using namespace engine;

namespace {

void BM_RaceFrame(benchmark::State& state) {
    KeyValueStore::SetCurrent(KeyValueStore::OpenInMemory());
    Random::Seed(5);
    Engine engine;
    engine.AddModule<AudioModule>(true);
    engine.AddModule<InputModule>();
    GameScenes::RegisterAll();
    UserModel::Instance().SetCurrentLevel(static_cast<int>(state.range(0)));
    engine.Scenes().LoadNow(GameManager::Instance()->CurrentSceneName());
    Game* game = Game::Current();
    auto drive = [&] {
        if (game && game->Player()) {
            game->Player()->IsAiDriving = true;
            game->Player()->Undying = true;  // keep racing for the whole measurement
        }
    };
    for (int i = 0; i < 120; ++i) {
        drive();
        engine.RunFrame(Engine::HEADLESS_FRAME_TIME);
    }
    for (auto _ : state) {
        drive();
        engine.RunFrame(Engine::HEADLESS_FRAME_TIME);
    }
    state.counters["cars"] = game ? static_cast<double>(game->AllCars().size()) : 0.0;
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * Engine::HEADLESS_FRAME_TIME, benchmark::Counter::kIsRate);
}

}  // namespace

// Levels 39 and 40 are difficulty 5: a general race and a chase.
BENCHMARK(BM_RaceFrame)->Arg(39)->Arg(40)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
