// Frame cost of a race-sized scene (60 cars of nine shapes, 20 road segments)
// through the render module, offscreen on whatever GL the machine has, at a
// low, the default and the top quality level. Reports the draw calls too.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

void BuildRace() {
    const char* shapes[] = {"hatchback", "sedan", "sports", "suv", "pickup", "van", "truck", "bus", "police"};
    std::vector<GameObject*> prefabs;
    for (const char* s : shapes) {
        if (auto model = LoadContentModel(std::string("models/car_") + s + ".obj")) {
            prefabs.push_back(ModelInstance::CreateTemplate(*model, s));
        }
    }
    for (int i = 0; i < 60 && !prefabs.empty(); ++i) {
        GameObject* car = GameObject::Instantiate(*prefabs[static_cast<std::size_t>(i) % prefabs.size()]);
        car->GetTransform().SetPosition(Vec3(i % 2 ? 2.0f : -2.0f, 0, 5.0f * i));
    }
    const char* looks[] = {"road_day", "road_dusk", "road_night"};
    for (int i = 0; i < 20; ++i) {
        if (GameObject* road = ModelInstance::CreateFromContent(std::string("models/") + looks[i % 3] + ".obj", "Road")) {
            road->GetTransform().SetPosition(Vec3(0, 0, 50.0f * i));
        }
    }
    GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    GameObject* cam = GameObject::Create("Camera");
    cam->GetTransform().SetPosition(Vec3(0, 8, -10));
    cam->GetTransform().SetRotation(math::FromEuler(20, 0, 0));
    cam->AddComponent<Camera>()->farClip = 300.0f;  // the race fogs out well before
}

void BM_RaceFrame(benchmark::State& state) {
    WindowOptions options;
    options.hidden = true;
    options.allowOffscreen = true;
    options.vsync = false;
    std::string error;
    auto window = Window::Open(options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    auto* module = engine.AddModule<RenderModule>(*window);
    if (!module->Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    BuildRace();
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    const RenderStats& stats = module->GetRenderer().Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}

}  // namespace

BENCHMARK(BM_RaceFrame)->Arg(0)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
