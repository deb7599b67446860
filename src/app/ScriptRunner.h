#pragma once
// Plays a --script. It is the run's input source (wrapping the window's, if
// any): each frame, at the input step, it runs the steps whose time has
// come, in order, on real frame time (so a script goes on while the race is
// paused). Pointer, key and focus steps, taps, typed text and swipes (a drag
// over a few frames) become input;
// `waitfor` holds the steps after it until its element is ready. The steps
// that act on the game (dump, revive, end, read, profile, shot) are handed
// to the race session, which runs them in its per-frame step, after the UI
// has handled this frame's input.
//
// Lines of the events file come in the order of the steps: a step that
// gives input (tap, key, press, ...) after a game step of the same frame
// waits for the next frame, so that the game step's line, written at this
// frame's per-frame step, comes before it.
//
// An element is ready to tap (and a `waitfor` for it comes true) once its
// components and its parents' have started (UiLookup::Started): a tap on a
// screen built since the last frame's starts waits for the next frame.
//
// A step that cannot be done (no such element, a waitfor that times out, a
// shot whose file could not be written)
// writes {"event":"scriptError","line":N,"reason":".."}, after the lines of
// the steps before it, and ends the run with exit status 3; so does a
// headless run that reaches its time limit before the script's `end`.
#include <memory>
#include <optional>
#include <vector>

#include "app/RaceScript.h"
#include "engine/input/Input.h"

class Game;
namespace engine {
class GameObject;
}

class ScriptRunner final : public engine::InputSource {
public:
    static constexpr int ERROR_STATUS = 3;

    explicit ScriptRunner(RaceScript script, std::unique_ptr<engine::InputSource> inner = nullptr);

    void Sample(engine::Input& input, float time) override;
    // Runs the game steps that came due at this frame's input step.
    void RunGameSteps();

    bool Failed() const { return m_failed; }
    bool Finished() const { return m_next >= m_script.Steps().size() && m_due.empty(); }
    // The run stopped at its time limit: a script that did not reach `end`
    // (or, when `mustEnd` is false, that still had steps to run) fails.
    void StoppedAtLimit(float seconds, bool mustEnd);

    // Writes the race state line of the events file.
    static void Dump(const Game* game);

private:
    void ReleaseLastFrame(engine::Input& input);
    enum class Outcome { Done, DoneForThisFrame, Waiting };
    Outcome Run(const ScriptStep& step, engine::Input& input, float now);
    bool WaitFor(const ScriptStep& step, float now);
    Outcome Tap(const ScriptStep& step, engine::Input& input);
    static void WriteTap(const engine::GameObject& element);
    void Key(const ScriptStep& step, engine::Input& input);
    void StartSwipe(const ScriptStep& step, engine::Input& input);
    // Moves a swipe on; false once it has been released.
    bool ContinueSwipe(engine::Input& input, float now);
    void RunGameStep(const ScriptStep& step);
    void Read(const ScriptStep& step);
    void Shoot(const ScriptStep& step);
    // A shot asked for last frame that left no file fails its step.
    void CheckLastShot();
    void Fail(const ScriptStep& step, const std::string& reason);
    void WriteFailure(int line, const std::string& reason);
    static bool GivesInput(ScriptStep::Kind kind);

    RaceScript m_script;
    std::unique_ptr<engine::InputSource> m_inner;
    std::size_t m_next = 0;
    float m_base = 0.0f;  // when the last waitfor came true
    std::vector<ScriptStep> m_due;
    std::optional<engine::Vec2> m_restorePointer;  // where the pointer was before a tap
    std::vector<engine::Key> m_keysDown;           // released at the next frame
    struct Swipe {
        engine::Vec2 from{0.0f};
        engine::Vec2 to{0.0f};
        float start = 0.0f;
        engine::Vec2 restore{0.0f};
        float dx = 0.0f;
    };
    std::optional<Swipe> m_swipe;  // a drag in progress holds the script
    // A failure at the input step waits for the game steps queued before it.
    struct Failure {
        int line = 0;
        std::string reason;
    };
    std::optional<Failure> m_pendingFailure;
    std::optional<ScriptStep> m_lastShot;  // written at the end of the frame it was asked in
    bool m_failed = false;
    bool m_ended = false;
};
