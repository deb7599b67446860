// The renderer's cost per frame for a race-sized scene: 60 cars of nine
// shapes with blob shadows, a head light on every fourth, 20 road segments,
// drawn through the render module offscreen on whatever GL the machine has
// (Mesa's llvmpipe here, or an EGL pbuffer without a display), by quality
// level and render scale (the second argument, in percent).
//
// The scene has no simulation, so the CPU column is the renderer's CPU time
// per frame on the game's thread: culling, batching, uniform and instance
// uploads and the driver's work on that thread (a software driver's vertex
// stage among it). The Time column adds what the frame waits for (a software
// driver's rasterizer threads). Counters: draw calls, meshes drawn, triangles,
// and the scene's pixel height (the render scale's effect).
//
// Without a GL context (no display and no EGL, or no GL 3.3) it says so and
// exits successfully, so `make bench` goes on.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int CARS = 60;

Window* g_window = nullptr;

void AddCarDressing(GameObject& car, int index) {
    car.AddComponent<BlobShadow>();
    if (index % 4 != 0) return;
    GameObject* lamp = GameObject::Create("HeadLight", &car);
    lamp->GetTransform().SetLocalPosition(Vec3(0, 0.7f, 2.2f));
    auto* light = lamp->AddComponent<Light>();
    light->type = LocalLightType::Spot;
    light->range = 25.0f;
}

void BuildRace() {
    const char* shapes[] = {"hatchback", "sedan", "sports", "suv", "pickup", "van", "truck", "bus", "police"};
    std::vector<GameObject*> prefabs;
    for (const char* s : shapes) {
        if (auto model = LoadContentModel(std::string("models/car_") + s + ".obj")) {
            prefabs.push_back(ModelInstance::CreateTemplate(*model, s));
        }
    }
    for (int i = 0; i < CARS && !prefabs.empty(); ++i) {
        GameObject* car = GameObject::Instantiate(*prefabs[static_cast<std::size_t>(i) % prefabs.size()]);
        car->GetTransform().SetPosition(Vec3(i % 2 ? 2.0f : -2.0f, 0, 5.0f * i));
        AddCarDressing(*car, i);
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
    Engine engine;
    auto* module = engine.AddModule<RenderModule>(*g_window);
    std::string error;
    if (!module->Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RenderSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    RenderSettings::SetRenderScale(static_cast<float>(state.range(1)) / 100.0f);
    BuildRace();
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    const RenderStats& stats = module->GetRenderer().Stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["sceneHeight"] = stats.sceneHeight;
    RenderSettings::SetRenderScale(1.0f);
}

std::unique_ptr<Window> OpenWindow(std::string* error) {
    WindowOptions options;  // 540 x 960, the phone-shaped default
    options.hidden = true;
    options.allowOffscreen = true;
    options.vsync = false;
    return Window::Open(options, error);
}

}  // namespace

BENCHMARK(BM_RaceFrame)
    ->ArgNames({"quality", "scale%"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {100, 50}})
    ->Args({4, 85})
    ->Args({4, 70})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string error;
    std::unique_ptr<Window> window = OpenWindow(&error);
    if (!window) {
        std::printf("bench_RenderBatching: skipped, no GL context here: %s\n", error.c_str());
        return 0;
    }
    g_window = window.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
