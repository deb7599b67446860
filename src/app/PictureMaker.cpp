/*
 * Renders a PNG for each car row with a positive ID and for each distinct level picture number,
 * through a hidden window. Run sets up the window, scenes and engine once; then for each picture
 * it loads the Empty scene, lets a builder place models and a camera, and has Capture step the
 * engine and save the image. A picture that fails is counted and the rest still run, but the exit
 * status becomes 1.
 */
#include "app/PictureMaker.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "app/GameScenes.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "progression/TemplateManager.h"
#include "race/CarPaint.h"

using namespace engine;

namespace {

// Capture runs these before it requests the screenshot, so the saved frame is the fourth one after
// the scene is built.
constexpr int SETTLE_FRAMES = 3;  // frames before the capture, for uploads and lights

// The clear colour comes from the same look as the lighting, so callers must pass the look they
// applied.
void PlaceCamera(const Vec3& position, const Vec3& euler, float fov, RoadLook look) {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::MAIN_TAG);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(math::FromEuler(euler.x, euler.y, euler.z));
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = fov;
    camera->clearColour = LookPresets::Get(look).clearColour;
}

// Null when the model cannot be created, which callers must allow for. Paint is applied only when
// it has exactly three components; otherwise the car keeps the model's own colours.
GameObject* PlaceModel(const std::string& model, const Vec3& position, float yaw, const std::vector<float>& paint) {
    GameObject* car = ModelInstance::CreateFromContent("models/" + model + ".obj", model);
    if (!car) return nullptr;
    car->GetTransform().SetPosition(position);
    car->GetTransform().SetRotation(math::AngleAxis(yaw, Vec3(0, 1, 0)));
    if (paint.size() == 3) CarPaint::Apply(*car, Vec3(paint[0], paint[1], paint[2]));
    return car;
}

void BuildCarPhoto(const CarPrefabTplData& row) {
    constexpr RoadLook LOOK = RoadLook::Night;
    LookPresets::Apply(LOOK);
    ModelInstance::CreateFromContent("models/turntable.obj", "Stand");
    if (GameObject* car = PlaceModel(row.Model, Vec3(0.0f, 0.14f, 0.0f), 145.0f, row.Paint)) {
        if (GameObject* head = car->FindChild("HeadLights")) head->SetActive(false);
    }
    PlaceCamera(Vec3(0.3f, 2.1f, -7.8f), Vec3(10.0f, 0.0f, 0.0f), 30.0f, LOOK);
}

// Level picture n: one of the three road looks, seen from one of four views,
// with a few cars of the car rows on the road.
void BuildLevelPhoto(int n) {
    constexpr std::array<RoadLook, 3> LOOKS{RoadLook::Day, RoadLook::Dusk, RoadLook::Night};
    // Adding 300, a multiple of 3, leaves the remainder as it is for positive n and keeps it from
    // going negative for n slightly below 1. For n = 5, 304 % 3 is 1, which is Dusk.
    const RoadLook look = LOOKS[static_cast<std::size_t>((n - 1 + 300) % 3)];
    LookPresets::Apply(look);
    const std::string road = std::string("road_") + LookPresets::Name(look);
    // Five segments, at z = -50, 0, 50, 100 and 150; the first lies behind the cameras, which
    // stand between z = -6 and -2, so the road also runs beneath them.
    for (float z = -50.0f; z < 200.0f; z += 50.0f) {
        if (GameObject* segment = ModelInstance::CreateFromContent("models/" + road + ".obj", road)) {
            segment->GetTransform().SetPosition(Vec3(0.0f, 0.0f, z));
        }
    }
    const auto& rows = TemplateManager::Instance().carPrefabTpls.dataArray;
    if (!rows.empty()) {
        for (int i = 0; i < 3; ++i) {
            // The choice depends only on n and the row count, so a picture shows the same cars on
            // each run. With 10 rows, n = 2 takes rows 0, 3 and 6; with 3 rows the step wraps and
            // all three cars are the same.
            const CarPrefabTplData& row = rows[static_cast<std::size_t>((n * 5 + i * 3) % static_cast<int>(rows.size()))];
            // Neighbouring cars alternate sides and face opposite ways: for n = 2 the first and
            // third stand at x = 2 with yaw 0, the second at x = -2 turned by 180 degrees.
            const bool up = (n + i) % 2 == 0;
            PlaceModel(row.Model, Vec3(up ? 2.0f : -2.0f, 0.0f, 8.0f + 9.0f * static_cast<float>(i)), up ? 0.0f : 180.0f, row.Paint);
        }
    }
    // The view changes every third picture while the look changes with each one, so the pairs
    // repeat after 12: n = 13 gives view 0 and Day again, as n = 1 does.
    const int view = ((n - 1) / 3) % 4;
    const std::array<Vec3, 4> positions{{{0.0f, 5.0f, -6.0f}, {5.5f, 3.0f, -2.0f}, {-4.5f, 7.0f, -4.0f}, {1.0f, 2.2f, -3.0f}}};
    const std::array<Vec3, 4> angles{{{18.0f, 0.0f, 0.0f}, {10.0f, -16.0f, 0.0f}, {24.0f, 14.0f, 0.0f}, {6.0f, 4.0f, 0.0f}}};
    PlaceCamera(positions[static_cast<std::size_t>(view)], angles[static_cast<std::size_t>(view)], 50.0f, look);
}

// Levels may share a picture number; the set keeps one of each, so no file is rendered twice.
std::set<int> LevelPictureNumbers() {
    std::set<int> numbers;
    for (const LevelTplData& row : TemplateManager::Instance().levelTpls.dataArray) numbers.insert(row.Levelimg);
    return numbers;
}

bool Capture(Engine& engine, RenderModule& render, const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    for (int i = 0; i < SETTLE_FRAMES; ++i) engine.RunFrame(Engine::HEADLESS_FRAME_TIME);
    render.RequestScreenshot(path, 0.0f);
    engine.RunFrame(Engine::HEADLESS_FRAME_TIME);
    // The request is given one frame to complete. A result that is still unset counts as a
    // failure, just like false.
    return render.ScreenshotResult() == std::optional<bool>(true);
}

}  // namespace

int PictureMaker::Run(const std::string& folder) {
    WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.hidden = true;
    options.allowOffscreen = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, &error);
    if (!window) {
        std::cerr << "kestrova: cannot render the pictures: " << error << '\n';
        return 1;
    }
    // A fixed seed makes whatever draws on Random start alike on each run.
    Random::Seed(1);
    GameScenes::RegisterAll();
    // Declared after the window so that it is destroyed first, since the render module is handed
    // that window.
    Engine engine;
    engine.AddModule<InputModule>();
    engine.AddModule<AudioModule>(true);
    auto* render = engine.AddModule<RenderModule>(*window);
    if (!render->Init(&error)) {
        std::cerr << "kestrova: cannot render the pictures: " << error << '\n';
        return 1;
    }
    RenderSettings::SetQualityLevel(Renderer::MAX_QUALITY);
    int failures = 0;
    auto shoot = [&](const std::string& path, auto build) {
        engine.Scenes().LoadNow("Empty");
        build();
        if (!Capture(engine, *render, path)) {
            std::cerr << "kestrova: could not write " << path << '\n';
            ++failures;
        }
    };
    for (const CarPrefabTplData& row : TemplateManager::Instance().carPrefabTpls.dataArray) {
        if (row.ID <= 0) continue;
        shoot(folder + "/CarImgs/carImg" + std::to_string(row.ID) + ".png", [&row] { BuildCarPhoto(row); });
    }
    for (int n : LevelPictureNumbers()) {
        shoot(folder + "/LevelImgs/levelImg" + std::to_string(n) + ".png", [n] { BuildLevelPhoto(n); });
    }
    return failures == 0 ? 0 : 1;
}
