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
// A step that cannot be done (no such element, a waitfor that times out)
// writes {"event":"scriptError","line":N,"reason":".."} and ends the run
// with exit status 3.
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

    // Writes the race state line of the events file.
    static void Dump(const Game* game);

private:
    void ReleaseLastFrame(engine::Input& input);
    enum class Outcome { Done, DoneForThisFrame, Waiting };
    Outcome Run(const ScriptStep& step, engine::Input& input, float now);
    bool WaitFor(const ScriptStep& step, float now);
    void Tap(const ScriptStep& step, engine::Input& input);
    static void WriteTap(const engine::GameObject& element);
    void Key(const ScriptStep& step, engine::Input& input);
    void StartSwipe(const ScriptStep& step, engine::Input& input);
    // Moves a swipe on; false once it has been released.
    bool ContinueSwipe(engine::Input& input, float now);
    void RunGameStep(const ScriptStep& step);
    void Read(const ScriptStep& step);
    void Fail(const ScriptStep& step, const std::string& reason);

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
    bool m_failed = false;
};
