// The player car stays framed through whole races: real race scenes of a
// general, a bonus, a chase and a late chase level, raced headless by the autopilot at
// seed 1, with the car's body box projected through the race camera after
// every frame, at a 540x960 and a 1080x2340 screen. The whole box must be on
// screen, below the HUD's top band, above the bottom controls and at least
// MIN_WIDTH of the screen's width, from the camera's first move until the
// race ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "app/RaceSession.h"
#include "app/Singletons.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "progression/UserModel.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "ui/race/CameraFollow.h"
#include "vehicles/CarPlayer.h"

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

// The HUD's canvas is 540 units wide at any screen; its top band (health,
// progress, pause) ends about 130 units down and the bottom controls (the
// police marker) start about 100 units up. A little margin on both.
constexpr float CANVAS_WIDTH = 540.0f;
constexpr float TOP_BAND = 150.0f;
constexpr float BOTTOM_BAND = 110.0f;
constexpr float MIN_WIDTH = 0.06f;  // of the screen's width

struct Screen {
    const char* name;
    float aspect;  // width over height
};
constexpr std::array<Screen, 2> SCREENS{{{"540x960", 540.0f / 960.0f}, {"1080x2340", 1080.0f / 2340.0f}}};

// The car's box on the screen, as fractions: x from the left, y from the top.
struct ScreenBox {
    float left = 1.0f, right = 0.0f, top = 1.0f, bottom = 0.0f;
    bool behind = false;  // a corner at or behind the camera's near plane
};

ScreenBox Project(const engine::Camera& camera, const CarPlayer& car) {
    const auto* box = car.GetComponent<engine::BoxCollider>();
    const Vec3 half = box ? box->Size() * 0.5f : Vec3(0.9f, 0.6f, 2.0f);
    const Vec3 centre = box ? box->Center() : Vec3(0.0f, 0.6f, 0.0f);
    const engine::Transform& t = car.GetTransform();
    ScreenBox s;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vec3 world = t.Position() + t.Rotation() * (centre + sign * half);
        const Vec3 v = camera.WorldToViewportPoint(world);
        s.behind = s.behind || v.z <= camera.nearClip;
        s.left = std::min(s.left, v.x);
        s.right = std::max(s.right, v.x);
        s.top = std::min(s.top, 1.0f - v.y);
        s.bottom = std::max(s.bottom, 1.0f - v.y);
    }
    return s;
}

// What is wrong with the box on `screen`; empty when it is well framed.
std::string Fault(const ScreenBox& s, const Screen& screen) {
    const float canvasHeight = CANVAS_WIDTH / screen.aspect;
    char text[160];
    if (s.behind) return "a corner behind the camera";
    if (s.left < 0.0f || s.right > 1.0f) {
        std::snprintf(text, sizeof text, "off the side (x %.3f to %.3f)", s.left, s.right);
        return text;
    }
    if (s.top < TOP_BAND / canvasHeight) {
        std::snprintf(text, sizeof text, "under the top band (top at %.3f of the height)", s.top);
        return text;
    }
    if (s.bottom > 1.0f - BOTTOM_BAND / canvasHeight) {
        std::snprintf(text, sizeof text, "over the bottom controls (bottom at %.3f of the height)", s.bottom);
        return text;
    }
    if (s.right - s.left < MIN_WIDTH) {
        std::snprintf(text, sizeof text, "too small (%.3f of the width)", s.right - s.left);
        return text;
    }
    return "";
}

// One race of the shipped game, set up as a headless launch sets it up, in
// a child process: its singletons and scene objects never meet another test.
// Returns what went wrong, one line each; "" for a well framed race.
std::string RaceAndMeasure(int level) {
    const fs::path profile = fs::path(::testing::TempDir()) / ("kestrova_framing_" + std::to_string(getpid()));
    fs::remove_all(profile);
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(profile.string()));
    engine::Random::Seed(1);
    engine::Engine engine;
    engine.SetPresentation(false);
    engine.AddModule<engine::AudioModule>(true);
    engine.AddModule<engine::InputModule>(nullptr);
    GameScenes::RegisterAll();
    Singletons::CreateAll(ServiceOptions{}, ServiceConfig{});
    UserModel::Instance().SetCurrentLevel(level);
    engine::GameObject* session = engine::GameObject::Create("RaceSession");
    session->SetSurvivesSceneLoad(true);
    session->AddComponent<RaceSession>()->autopilot = true;
    engine.Scenes().LoadNow(GameManager::Instance()->CurrentSceneName());

    Game* game = Game::Current();
    auto* camera = engine::Camera::Main();
    const auto* follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    if (!game || !game->Player() || !follow) return "no race with a player car and a race camera\n";
    std::string faults;
    int count = 0;
    int frames = 0;
    while (!engine.QuitRequested() && !game->IsGameOver() && frames < 60 * 400) {
        engine.RunFrames(1);
        ++frames;
        if (!follow->Started() || game->IsGameOver()) continue;
        for (const Screen& screen : SCREENS) {
            camera->SetAspect(screen.aspect);
            const std::string fault = Fault(Project(*camera, *game->Player()), screen);
            if (fault.empty() || ++count > 5) continue;
            faults += "at " + std::to_string(engine::Time::TimeSinceStart()) + " s, " + screen.name + ": " + fault + "\n";
        }
    }
    if (count > 5) faults += std::to_string(count - 5) + " more\n";
    if (!game->IsGameOver()) faults += "the race did not end in " + std::to_string(frames) + " frames\n";
    fs::remove_all(profile);
    return faults;
}

class RaceFraming : public ::testing::TestWithParam<int> {};

TEST_P(RaceFraming, PlayerCarStaysWholeBelowTheTopBandAndReadable) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        const std::string faults = RaceAndMeasure(GetParam());
        const ssize_t written = write(pipeFds[1], faults.data(), faults.size());
        _exit(written == static_cast<ssize_t>(faults.size()) ? 0 : 2);
    }
    close(pipeFds[1]);
    std::string faults;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) faults.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the race's process failed";
    EXPECT_EQ(faults, "") << "level " << GetParam();
}

// The tutorial (a general level), a bonus level, the first chase level and a late chase level.
INSTANTIATE_TEST_SUITE_P(Levels, RaceFraming, ::testing::Values(0, 5, 7, 39),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
