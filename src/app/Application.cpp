#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <iostream>
#include <random>

#include "app/ContentFiles.h"
#include "app/GameScenes.h"
#include "app/PictureMaker.h"
#include "app/RaceSession.h"
#include "foundation/FpsOverlay.h"
#include "app/Singletons.h"
#include "ui/menus/SettingPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "progression/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/store/KeyValueStore.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInputSource.h"

using namespace engine;

namespace {

std::uint64_t ChooseSeed(const LaunchOptions& options) {
    if (options.seed) return *options.seed;
    if (options.headless || !options.screenshot.empty()) return 1;  // runs that are checked, not played
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

}  // namespace

int Application::Run(const LaunchOptions& options) {
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.checkContent) {
        GameScenes::RegisterAll();
        return ContentCheck::Run(std::cout, Resources::ContentRoot(), ContentCheck::RegisteredRaceScenes(),
                                 ContentFiles::Check);
    }
    if (!options.makePictures.empty()) return PictureMaker::Run(options.makePictures);
    std::string error;
    if (!LoadScript(options, error)) {
        std::cerr << "kestrova: " << error << '\n';
        return 2;
    }
    if (!options.events.empty() && !EventLog::Open(options.events, &error)) {
        std::cerr << "kestrova: " << error << '\n';
        return 2;
    }
    if (!OpenProfile(options)) return 2;
    const std::uint64_t seed = ChooseSeed(options);
    Random::Seed(seed);
    Log::Info(Str("random seed ", seed));
    GameScenes::RegisterAll();
    int status = options.headless ? RunHeadless(options) : RunWindowed(options);
    if (!EventLog::Close(&error)) {
        std::cerr << "kestrova: " << error << '\n';
        if (status == 0) status = 1;
    }
    return status;
}

bool Application::OpenProfile(const LaunchOptions& options) {
    const std::string folder = options.profile.empty() ? KeyValueStore::DefaultProfileFolder() : options.profile;
    std::string error;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(folder, &error);
    if (!store) {
        std::cerr << "kestrova: cannot use the profile folder " << folder << ": " << error << '\n';
        return false;
    }
    KeyValueStore::SetCurrent(std::move(store));
    return true;
}

bool Application::LoadScript(const LaunchOptions& options, std::string& error) {
    if (options.script.empty()) return true;
    std::optional<std::string> text = Resources::ReadFile(options.script);
    if (!text) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(options.script, ec);
        error = "cannot read the script " + options.script + (folder ? ": it is a folder" : "");
        return false;
    }
    m_script = RaceScript::Parse(*text, &error);
    if (!m_script) error = options.script + ": " + error;
    return m_script.has_value();
}

std::string Application::FirstScene(const LaunchOptions& options) const {
    if (!options.scene.empty()) return options.scene;
    // The window opens on the start screen; a race of the current level when
    // one is asked for (--level, --autopilot, --script); headless runs
    // without one stay empty.
    if (!options.WantsRace()) return options.headless ? DEFAULT_HEADLESS_SCENE : START_SCENE;
    if (options.level) UserModel::Instance().SetCurrentLevel(*options.level);
    return GameManager::Instance()->CurrentSceneName();
}

void Application::StartRaceSession(const LaunchOptions& options, bool startsInRace) {
    GameObject* object = GameObject::Create("RaceSession");
    object->SetSurvivesSceneLoad(true);
    auto* session = object->AddComponent<RaceSession>();
    session->headless = options.headless;
    session->autopilot = options.autopilot;
    session->script = m_script;
    session->startsInRace = startsInRace;
}

bool Application::StartScene(const LaunchOptions& options) {
    const std::string folder = options.profile.empty() ? KeyValueStore::DefaultProfileFolder() : options.profile;
    Singletons::CreateAll(options.services, ServiceConfig::Load(folder));
    if (!options.headless && options.screenshot.empty()) SettingPanel::ApplyQuality();  // the player's graphics choice
    const std::string name = FirstScene(options);
    if (!SceneManager::IsRegistered(name)) {
        std::cerr << "kestrova: no scene named \"" << name << "\"; scenes:";
        for (const auto& n : SceneManager::RegisteredNames()) std::cerr << ' ' << n;
        std::cerr << '\n';
        return false;
    }
    // Scripts run through the session whatever the first scene, so a script
    // can walk from the start screen into a race.
    const bool race = name.rfind(GameManager::TRACK_SCENE_PREFIX, 0) == 0;
    if (race || m_script) StartRaceSession(options, race);
    Engine::Current().Scenes().LoadNow(name);
    return true;
}

int Application::RunHeadless(const LaunchOptions& options) {
    Engine engine;
    engine.SetPresentation(false);  // nothing is drawn: visual-only components rest
    AudioClip::SetDecodeSamples(false);  // nothing is heard: clips need their length only
    engine.AddModule<AudioModule>(true);
    auto scripted = std::make_unique<ScriptedInput>(m_script ? m_script->Pointer() : std::vector<InputCommand>{});
    engine.AddModule<InputModule>(std::move(scripted));
    if (!StartScene(options)) return 2;
    if (options.frames) {
        engine.RunFrames(*options.frames);
    } else {
        engine.RunSeconds(options.seconds.value_or(DEFAULT_HEADLESS_SECONDS));
    }
    return engine.ExitStatus();
}

int Application::RunWindowed(const LaunchOptions& options) {
    // A screenshot run may render offscreen (no display needed) and steps
    // fixed frames, so the picture at a given game time is always the same.
    const bool screenshot = !options.screenshot.empty();
    WindowOptions windowOptions;
    windowOptions.allowOffscreen = screenshot;
    windowOptions.hidden = screenshot;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(windowOptions, &error);
    if (!window) {
        std::cerr << "kestrova: " << error << '\n';
        return 1;
    }
    Engine engine;
    // A screenshot run with a script is driven by the script (its window is hidden).
    if (screenshot && m_script) {
        engine.AddModule<InputModule>(std::make_unique<ScriptedInput>(m_script->Pointer()));
    } else {
        engine.AddModule<InputModule>(std::make_unique<WindowInputSource>(*window));
    }
    engine.AddModule<AudioModule>(screenshot);
    auto* render = engine.AddModule<RenderModule>(*window);
    if (!render->Init(&error)) {
        std::cerr << "kestrova: " << error << '\n';
        return 1;
    }
    if (screenshot) {
        render->RequestScreenshot(options.screenshot, options.screenshotAt.value_or(0.0f));
        render->SetDrawOnlyScreenshots(true);  // the frames on the way are simulated, not drawn
        AudioClip::SetDecodeSamples(false);    // and nothing is heard
    }
    if (!screenshot || options.fps) FpsOverlay::Create(options.fps);
    if (!StartScene(options)) return 2;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !engine.QuitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && Time::TimeSinceStart() >= *options.seconds) break;
        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.RunFrame(screenshot ? Engine::HEADLESS_FRAME_TIME : real);
    }
    if (screenshot && render->ScreenshotResult() != std::optional<bool>(true)) {
        std::cerr << "kestrova: no screenshot was written to " << options.screenshot << '\n';
        return 1;
    }
    return engine.ExitStatus();
}
