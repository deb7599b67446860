#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/BotDriver.h"
#include "app/ContentFiles.h"
#include "app/GameScenes.h"
#include "app/InputRecorder.h"
#include "app/PictureMaker.h"
#include "app/RaceSession.h"
#include "app/SaveNotice.h"
#include "app/ScriptRunner.h"
#include "foundation/FpsOverlay.h"
#include "app/Singletons.h"
#include "ui/menus/SettingPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "progression/UserModel.h"
#include "race/GameManager.h"
#include "progression/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/store/KeyValueStore.h"
#include "engine/input/InputModule.h"
#include "engine/render/ProgramCache.h"
#include "engine/store/StoreSync.h"
#include "engine/ui/GlyphFieldCache.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInputSource.h"
#include "engine/ui/UIModule.h"
#include "progression/LevelKind.h"
#include "race/RaceResult.h"
#include "ui/services/ServiceOverlay.h"

using namespace engine;

namespace {

std::uint64_t ChooseSeed(const LaunchOptions& options) {
    if (options.seed) return *options.seed;
    // Runs that are checked, not played: headless, screenshots, scripts.
    if (options.headless || !options.screenshot.empty() || !options.script.empty()) return 1;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

// A race won and then closed or killed on its result panel is paid as its
// Collect would have paid it, with a notice, before any scene opens.
void PayPendingRace() {
    const std::optional<RaceResult::Saved> paid = RaceResult::PayPending();
    if (!paid) return;
    EventLog::Write(EventLine("pendingResult")
                        .Int("level", paid->level)
                        .Int("diamonds", paid->diamonds)
                        .Int("cards", paid->cards));
    std::string notice = Str("Your last race's reward was collected: +", paid->diamonds, " diamonds");
    if (paid->cards > 0) notice += Str(", +", paid->cards, " cards");
    if (ServiceOverlay* overlay = ServiceOverlay::Find()) overlay->Toast(notice);
}

// One JSON object a line, for tools that group results by kind (tools/balance).
void PrintLevelKinds(std::ostream& out) {
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    for (const LevelKind& k : LevelKind::All()) {
        out << "{\"name\": \"" << k.name << "\", \"type\": " << static_cast<int>(k.type)
            << ", \"police\": " << flag(k.police) << ", \"traffic\": " << flag(k.traffic)
            << ", \"gems\": " << flag(k.gems) << ", \"hasOutcome\": " << flag(k.hasOutcome)
            << ", \"countsMissions\": " << flag(k.countsMissions) << ", \"startDiamonds\": " << k.startDiamonds
            << ", \"endCards\": " << k.endCards << ", \"escapeDoubling\": " << flag(k.escapeDoubling) << "}\n";
    }
}

// The desktop loop's wait for a frame that is not due yet. The browser's
// loop follows the display and never waits.
void SleepFor(float seconds) {
#ifndef __EMSCRIPTEN__
    std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
#else
    (void)seconds;
#endif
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
    if (options.levelKinds) {
        PrintLevelKinds(std::cout);
        return 0;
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
    m_seed = seed;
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
    RaceScript::Options parse;
    parse.headless = options.headless;
    m_script = RaceScript::Parse(*text, &error, parse);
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
    session->startsInRace = startsInRace;
    session->script = m_runner;
}

// The first lines of a recording: how to play it back.
std::string Application::RecordingHeader(const LaunchOptions& options) const {
    std::ostringstream h;
    // A run that opened on a menu replays from that menu; one that raced, from its level.
    const bool menu = !options.scene.empty() || !options.WantsRace();
    const std::string scene = !options.scene.empty() ? options.scene : START_SCENE;
    const std::string start = menu ? "--scene " + scene
                                   : "--level " + std::to_string(options.level.value_or(UserModel::Instance().CurrentLevel()));
    h << "# Recorded at seed " << m_seed << ", starting with " << start
      << ". Replay it with the profile the run started from (or a fresh one):\n"
      << "#   kestrova --headless --seed " << m_seed << " " << start << (options.autopilot ? " --autopilot" : "")
      << " --script " << options.record << " --events events.jsonl\n";
    return h.str();
}

// The run's input: the window's or none, played through the script if there
// is one, and recorded last of all, so that the recording holds what the
// game was given. None only when the recording cannot be written.
std::unique_ptr<InputSource> Application::MakeInput(const LaunchOptions& options, std::unique_ptr<InputSource> device,
                                                    std::string& error) {
    std::unique_ptr<InputSource> input = std::move(device);
    if (options.bot) input = std::make_unique<BotDriver>(std::move(input));  // under the script and the recorder
    if (m_script) {
        auto runner = std::make_unique<ScriptRunner>(*m_script, std::move(input));
        m_runner = runner.get();
        input = std::move(runner);
    }
    if (!options.record.empty()) input = InputRecorder::Open(options.record, RecordingHeader(options), std::move(input), !m_runner, &error);
    return input;
}

bool Application::StartScene(const LaunchOptions& options) {
    const std::string folder = options.profile.empty() ? KeyValueStore::DefaultProfileFolder() : options.profile;
    ServiceOptions services = options.services;
    // The runs that step fixed frames (see RunWindowed) must repeat.
    services.repeatable = options.headless || !options.screenshot.empty() || m_script || !options.record.empty();
    Singletons::CreateAll(services, ServiceConfig::Load(folder));
    PayPendingRace();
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
    if (race || m_runner) StartRaceSession(options, race);
    Engine::Current().Scenes().LoadNow(name);
    return true;
}

int Application::RunHeadless(const LaunchOptions& options) {
    Engine engine;
    engine.SetPresentation(false);  // nothing is drawn: visual-only components rest
    AudioClip::SetDecodeSamples(false);  // nothing is heard: clips need their length only
    // Nothing reads the interface's layout between frames unless a script or a recording looks at it.
    UIModule::SetLayoutOnDemand(!m_script && options.record.empty());
    engine.AddModule<AudioModule>(true);
    std::string error;
    std::unique_ptr<InputSource> input = MakeInput(options, nullptr, error);
    if (!input && !options.record.empty()) {
        std::cerr << "kestrova: " << error << '\n';
        return 2;
    }
    engine.AddModule<InputModule>(std::move(input));
    if (!StartScene(options)) return 2;
    if (options.frames) {
        engine.RunFrames(*options.frames);
    } else {
        engine.RunSeconds(options.seconds.value_or(DEFAULT_HEADLESS_SECONDS));
    }
    // A limit the command line chose may cut a script short of `end`; the
    // default one must not, or a stuck script would pass in silence.
    if (m_runner && !engine.QuitRequested()) {
        const bool chosen = options.frames || options.seconds;
        const float limit = options.frames ? *options.frames * Engine::HEADLESS_FRAME_TIME
                                           : options.seconds.value_or(DEFAULT_HEADLESS_SECONDS);
        m_runner->StoppedAtLimit(limit, !chosen);
    }
    return SavingStatus(engine.ExitStatus());
}

// The store said so once, in the log; the status makes a checked run fail.
int Application::SavingStatus(int status) {
    const std::size_t refused = KeyValueStore::Current().FailedWrites();
    if (refused == 0) return status;
    std::cerr << "kestrova: the profile store refused " << refused << (refused == 1 ? " write" : " writes")
              << ": this run's progress was not all saved\n";
    return status == 0 ? 1 : status;
}

int Application::RunWindowed(const LaunchOptions& options) {
    // Checked runs (a screenshot, a script) may render offscreen (no display
    // needed); they and recorded runs step fixed frames, so that the game
    // time of each frame, and a replay of a recording, are always the same.
    const bool screenshot = !options.screenshot.empty();
    const bool checked = screenshot || m_script.has_value();
    WindowOptions windowOptions;
    windowOptions.allowOffscreen = checked;
    windowOptions.hidden = screenshot;
    if (options.size) std::tie(windowOptions.width, windowOptions.height) = *options.size;
    std::string error;
    // The frame loop owns the run: in the browser it outlives this call.
    auto run = std::make_shared<WindowedRun>();
    run->options = options;
    run->fixedFrames = checked || !options.record.empty();
    // A recording is played as it is recorded: at the clock's pace.
    run->keepsPace = (!checked && !options.record.empty()) || options.paced;
    run->window = Window::Open(windowOptions, &error);
    if (!run->window) {
        std::cerr << "kestrova: " << error << '\n';
        return 1;
    }
    std::unique_ptr<InputSource> input = MakeInput(options, std::make_unique<WindowInputSource>(*run->window), error);
    if (!input) {
        std::cerr << "kestrova: " << error << '\n';
        return 2;
    }
    run->engine = std::make_unique<Engine>();
    Engine& engine = *run->engine;
    engine.AddModule<InputModule>(std::move(input));
    engine.AddModule<AudioModule>(checked);
    run->render = engine.AddModule<RenderModule>(*run->window);
    // Linked shader programs and glyph fields are kept beside the player's profile, for the next start.
    const std::string profile = options.profile.empty() ? KeyValueStore::DefaultProfileFolder() : options.profile;
    const std::string cache = (std::filesystem::path(profile) / "cache").string();
    ProgramCache::Shared().SetFolder(cache);
    GlyphFieldCache::Shared().SetFolder(cache);
    GlyphFieldCache::Shared().SetOnWritten(StoreSync::Committed);  // the browser keeps the profile folder when told
    if (!run->render->Init(&error)) {
        std::cerr << "kestrova: " << error << '\n';
        return 1;
    }
    if (screenshot) run->render->RequestScreenshot(options.screenshot, options.screenshotAt.value_or(0.0f));
    run->drawOnlyCaptures = windowOptions.hidden || run->window->IsOffscreen();
    run->render->SetDrawOnlyCaptures(run->drawOnlyCaptures);
    run->render->SetRestWhenUnchanged(true);  // a still screen is not drawn again
    if (screenshot) AudioClip::SetDecodeSamples(false);  // nothing is heard
    if (!screenshot || options.fps) FpsOverlay::Create(options.fps);
    run->saveNotice = SaveNotice::Watch(KeyValueStore::Current());
    if (!StartScene(options)) return 2;
    run->saveNotice->Flush();  // a refusal while the profile loaded, now that the toast exists
    return FrameLoop::Run([run](float real) { return run->Frame(real); }, [run]() { return run->Finish(); });
}

bool Application::WindowedRun::RunsOn() const {
    if (engine->QuitRequested()) return false;
    if (options.frames && frame >= *options.frames) return false;
    return !(options.seconds && Time::TimeSinceStart() >= *options.seconds);
}

// Fixed frames keeping pace with the clock draw only the last of those a
// shown frame is worth; when it is worth none yet the loop waits for it.
bool Application::WindowedRun::Frame(float realSeconds) {
    if (!RunsOn()) return false;
    if (!fixedFrames) {
        const auto start = std::chrono::steady_clock::now();
        engine->RunFrame(realSeconds);
        ++frame;
        RestAfter(start);
        return true;
    }
    const int count = keepsPace ? pacer.Frames(realSeconds) : 1;
    realSinceShown += realSeconds;
    if (count == 0) SleepFor(pacer.UntilNextFrame());
    for (int i = 0; i < count && RunsOn(); ++i) {
        const bool last = i + 1 == count;
        render->SetDrawOnlyCaptures(drawOnlyCaptures || !last);
        engine->RunFrame(Engine::HEADLESS_FRAME_TIME, last ? realSinceShown : 0.0f);
        ++frame;
    }
    if (count > 0) realSinceShown = 0.0f;
    render->SetDrawOnlyCaptures(drawOnlyCaptures);
    return true;
}

// A frame that drew nothing (the screen already showed it) presented
// nothing either, so no swap waited for the display: the loop waits here
// for the rest of a display frame, or less if the player acts.
void Application::WindowedRun::RestAfter(std::chrono::steady_clock::time_point frameStart) {
    if (!render->RestedThisFrame()) return;
    const float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - frameStart).count();
    window->WaitForEvent(REST_FRAME_TIME - spent);
}

int Application::WindowedRun::Finish() {
    int status = 0;
    if (!options.screenshot.empty() && render->ScreenshotResult() != std::optional<bool>(true)) {
        std::cerr << "kestrova: no screenshot was written to " << options.screenshot << '\n';
        status = 1;
    }
    if (status == 0) status = SavingStatus(engine->ExitStatus());
    GlyphFieldCache::Shared().Save();
    // In the browser nothing runs after the loop: close the events file here
    // (the desktop's second close, after Run's loop, finds it closed).
    std::string error;
    if (!EventLog::Close(&error)) {
        std::cerr << "kestrova: " << error << '\n';
        if (status == 0) status = 1;
    }
    engine.reset();  // before the window its renderer draws into
    window.reset();
    return status;
}

Application::WindowedRun::~WindowedRun() {
    engine.reset();
    window.reset();
}
