// A chase race of difficulty 5 (road, traffic spawner and traffic AI, the
// police car, the player car on its autopilot, the race logic) kept at 50
// vehicles alive: whenever fewer are alive, traffic cars are added ahead of
// the player. Headless, one physics step per frame. Reports per vehicle-step:
//   per_vehicle_step     time
//   allocs_per_vstep     heap allocations, all frames
//   steady_allocs_vstep  heap allocations in steady frames, those in which no
//                        object or component was created, started or
//                        destroyed (so no car spawned, started or despawned);
//                        should be 0 in every repetition (a mean of 0)
//   steady_share         the share of vehicle-steps in steady frames
// With KESTROVA_ALLOC_TRACE=1 in the environment, the call stacks of the
// allocations made in steady frames go to stderr with their sizes (symbolize
// with addr2line).
#include <benchmark/benchmark.h>

#include <atomic>
#include <execinfo.h>

#include <cerrno>
#include <cstdio>
#include <cstddef>
#include <cstdint>

#include "app/GameScenes.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/store/KeyValueStore.h"
#include "progression/UserModel.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "road/CarNpcSpawner.h"
#include "road/Road.h"
#include "vehicles/CarPlayer.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};

// Allocation stacks of the frame being traced, kept without allocating.
constexpr int TRACE_DEPTH = 16;
constexpr int TRACE_SLOTS = 1024;
bool g_tracing = false;
bool g_inTrace = false;
int g_traced = 0;
void* g_stacks[TRACE_SLOTS][TRACE_DEPTH];
int g_depths[TRACE_SLOTS];
std::size_t g_sizes[TRACE_SLOTS];

void Note(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (!g_tracing || g_inTrace || g_traced >= TRACE_SLOTS) return;
    g_inTrace = true;
    g_depths[g_traced] = backtrace(g_stacks[g_traced], TRACE_DEPTH);
    g_sizes[g_traced] = size;
    ++g_traced;
    g_inTrace = false;
}
}  // namespace

// Every heap allocation of the process (ours, the standard library's, the
// physics library's) goes through the C allocator: count them on the way.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Note(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Note(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Note(size);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Note(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    *out = memalign(alignment, size);
    return *out || !size ? 0 : ENOMEM;
}
void free(void* p) { __libc_free(p); }
}

using namespace engine;

namespace {

constexpr std::size_t VEHICLES = 50;
// Measured frames after the settling ones: a fixed count, so that every run
// measures the same stretch of the race (about 40 s, well before the finish;
// a count set by time would run into the finish on a fast machine).
constexpr int FRAMES = 2000;
constexpr int CHASE_LEVEL = 40;  // difficulty 5, with the police car
constexpr float EXTRA_AHEAD = 120.0f;  // where added traffic appears, ahead of the player
constexpr float EXTRA_SPACING = 18.0f;

struct Race {
    Engine engine;
    Game* game = nullptr;
    float nextExtraZ = 0.0f;

    Race() {
        Log::SetConsole(false);
        engine.SetPresentation(false);
        KeyValueStore::SetCurrent(KeyValueStore::OpenInMemory());
        Random::Seed(5);
        engine.AddModule<AudioModule>(true);
        engine.AddModule<InputModule>();
        GameScenes::RegisterAll();
        UserModel::Instance().SetCurrentLevel(CHASE_LEVEL);
        engine.Scenes().LoadNow(GameManager::Instance()->CurrentSceneName());
        game = Game::Current();
    }

    void Drive() {
        if (!game || !game->Player()) return;
        game->Player()->IsAiDriving = true;
        game->Player()->Undying = true;  // keep racing for the whole measurement
    }

    // Tops the race up to VEHICLES with traffic in both lanes ahead of the player, only where
    // the lanes run: a car made past a lane's end would leave again at once.
    void TopUp() {
        if (!game || !game->Player() || !game->Spawner() || !game->GetRoad()) return;
        const float playerZ = game->Player()->Position().z;
        nextExtraZ = std::max(nextExtraZ, playerZ + EXTRA_AHEAD);
        std::vector<Car*> added;
        while (game->AllCars().size() + added.size() < VEHICLES) {
            const DriveDirection dir = added.size() % 2 ? DriveDirection::Down : DriveDirection::Up;
            if (!game->GetRoad()->LaneRunsThrough(dir, nextExtraZ)) break;
            if (Car* car = game->Spawner()->CreateCar(dir, nextExtraZ, EXTRA_SPACING)) added.push_back(car);
            nextExtraZ += EXTRA_SPACING;
            if (added.empty()) break;  // no templates
        }
        if (!added.empty()) game->AddCars(added);
    }

    void Frame() {
        Drive();
        TopUp();
        engine.RunFrame(Time::FIXED_DELTA_TIME);
    }
};

void BM_FiftyCarRace(benchmark::State& state) {
    Race race;
    for (int i = 0; i < 150; ++i) race.Frame();  // settle, start the chase
    double vehicleSteps = 0.0;
    double steadyVehicleSteps = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t steadyAllocations = 0;
    const bool trace = std::getenv("KESTROVA_ALLOC_TRACE") != nullptr;
    if (trace) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before any frame is traced
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const std::uint64_t lifecycleBefore = race.engine.LifecycleCount();
        const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
        g_traced = 0;
        g_tracing = trace;
        race.Frame();
        g_tracing = false;
        const std::uint64_t made = g_allocations.load(std::memory_order_relaxed) - before;
        const std::size_t cars = race.game ? race.game->AllCars().size() : 0;
        vehicleSteps += static_cast<double>(cars);
        allocations += made;
        if (race.engine.LifecycleCount() == lifecycleBefore) {
            steadyVehicleSteps += static_cast<double>(cars);
            steadyAllocations += made;
            for (int i = 0; i < g_traced; ++i) {
                std::fprintf(stderr, "steady allocation in frame %d (%zu bytes):\n", frame, g_sizes[i]);
                backtrace_symbols_fd(g_stacks[i], g_depths[i], 2);
            }
        }
    }
    state.counters["vehicles"] = race.game ? static_cast<double>(race.game->AllCars().size()) : 0.0;
    state.counters["per_vehicle_step"] =
        benchmark::Counter(vehicleSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_vstep"] = vehicleSteps > 0 ? static_cast<double>(allocations) / vehicleSteps : 0.0;
    state.counters["steady_allocs_vstep"] =
        steadyVehicleSteps > 0 ? static_cast<double>(steadyAllocations) / steadyVehicleSteps : 0.0;
    state.counters["steady_share"] = vehicleSteps > 0 ? steadyVehicleSteps / vehicleSteps : 0.0;
}

}  // namespace

BENCHMARK(BM_FiftyCarRace)->Iterations(FRAMES)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
