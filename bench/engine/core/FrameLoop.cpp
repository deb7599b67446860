// The frame loop's own cost: 1,000 components that do nothing, one frame of
// 1/60 s each iteration (so about one physics step per frame, as in a race).
// Reported as nanoseconds per component per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Idle : public ComponentOf<Idle> {};

void BM_FrameLoopIdleComponents(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) GameObject::Create("Idle")->AddComponent<Idle>();
    engine.RunFrames(2);  // start everything
    for (auto _ : state) engine.RunFrame(Engine::HEADLESS_FRAME_TIME);
    state.counters["ns_per_component_frame"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameLoopIdleComponents)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
