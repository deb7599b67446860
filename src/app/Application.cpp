#include "app/Application.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

std::uint64_t ChooseSeed(const LaunchOptions& options) {
    if (options.seed) return *options.seed;
    if (options.headless) return 1;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

}  // namespace

int Application::Run(const LaunchOptions& options) {
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    std::string error;
    if (!options.events.empty() && !EventLog::Open(options.events, &error)) {
        std::cerr << "kestrova: " << error << '\n';
        return 2;
    }
    const std::uint64_t seed = ChooseSeed(options);
    Random::Seed(seed);
    Log::Info(Str("random seed ", seed));
    GameScenes::RegisterAll();
    const int status = options.headless ? RunHeadless(options) : RunWindowed(options);
    EventLog::Close();
    return status;
}

bool Application::StartScene(const LaunchOptions& options) {
    const std::string name = options.scene.empty() ? DEFAULT_SCENE : options.scene;
    if (!SceneManager::IsRegistered(name)) {
        std::cerr << "kestrova: no scene named \"" << name << "\"; scenes:";
        for (const auto& n : SceneManager::RegisteredNames()) std::cerr << ' ' << n;
        std::cerr << '\n';
        return false;
    }
    Engine::Current().Scenes().LoadNow(name);
    return true;
}

int Application::RunHeadless(const LaunchOptions& options) {
    Engine engine;
    if (!StartScene(options)) return 2;
    if (options.frames) {
        engine.RunFrames(*options.frames);
    } else {
        engine.RunSeconds(options.seconds.value_or(DEFAULT_HEADLESS_SECONDS));
    }
    return 0;
}

int Application::RunWindowed(const LaunchOptions& options) {
    (void)options;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::cerr << "kestrova: no display found (DISPLAY is not set).\n"
                     "  Run under a display (xvfb-run -a build/kestrova) or headless: build/kestrova --headless\n";
        return 1;
    }
    std::cerr << "kestrova: the window is not available in this build yet; use --headless\n";
    return 1;
}
