#pragma once
// Runs the game for one launch: sets up the random source, the events file,
// the profile store and the engine, creates the singletons (Singletons, the
// one place for that), starts the first scene and drives frames headless or
// in the window until the run ends. Returns the exit status.
#include <cstdint>
#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/FramePacer.h"
#include "app/RaceScript.h"

namespace engine {
class InputSource;
class RenderModule;
class Window;
}  // namespace engine
class SaveNotice;
class ScriptRunner;

class Application {
public:
    static constexpr float DEFAULT_HEADLESS_SECONDS = 600.0f;
    // The first scene when none is named: an empty one headless, something to
    // look at in the window.
    static constexpr const char* DEFAULT_HEADLESS_SCENE = "Empty";
    static constexpr const char* START_SCENE = "MainMenu";

    int Run(const LaunchOptions& options);

private:
    // What a windowed run's frames need; owned by the frame loop.
    struct WindowedRun {
        LaunchOptions options;
        std::unique_ptr<engine::Window> window;
        std::unique_ptr<engine::Engine> engine;
        engine::RenderModule* render = nullptr;
        int frame = 0;
        bool fixedFrames = false;  // each frame 1/60 s of game time, whatever the clock says
        bool keepsPace = false;    // and as many of them as the clock asks for (a recording)
        bool drawOnlyCaptures = false;
        float realSinceShown = 0.0f;  // clock seconds since the last frame that ran
        std::shared_ptr<SaveNotice> saveNotice;
        FramePacer pacer{engine::Engine::HEADLESS_FRAME_TIME};

        // How often a still screen looks for a change (a display frame).
        static constexpr float REST_FRAME_TIME = 1.0f / 60.0f;

        ~WindowedRun();
        bool Frame(float realSeconds);
        void RestAfter(std::chrono::steady_clock::time_point frameStart);
        // False once the run should stop.
        bool RunsOn() const;
        int Finish();
    };

    int RunHeadless(const LaunchOptions& options);
    int RunWindowed(const LaunchOptions& options);
    bool StartScene(const LaunchOptions& options);
    // Opens the profile store; false (with a message naming the folder) when it cannot be used.
    bool OpenProfile(const LaunchOptions& options);
    // Reads and parses --script; false with `error` naming the file and line.
    bool LoadScript(const LaunchOptions& options, std::string& error);
    std::string FirstScene(const LaunchOptions& options) const;
    void StartRaceSession(const LaunchOptions& options, bool startsInRace);
    std::unique_ptr<engine::InputSource> MakeInput(const LaunchOptions& options,
                                                   std::unique_ptr<engine::InputSource> device, std::string& error);
    std::string RecordingHeader(const LaunchOptions& options) const;
    // A headless run whose writes were refused failed: `status`, or 1 with a message.
    static int SavingStatus(int status);

    std::optional<RaceScript> m_script;
    ScriptRunner* m_runner = nullptr;  // owned by the engine's input module
    std::uint64_t m_seed = 0;
};
