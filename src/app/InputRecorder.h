#pragma once
// Writes a window run's input as a --script that replays it headless: the
// run's input source, wrapping the window's. Each frame it looks at what
// the device gave and writes
//   tap PATH            a press and release on a UI button (written at the
//                       release, when the button acts; PATH is the button's
//                       full path of names); none for a press that the UI
//                       turned into a drag (a scrolled list)
//   swipe DX            a drag over the surface a scripted swipe drags (the
//                       garage display), timed so that its release comes at
//                       the same frame
//   type "TEXT"         the focused text input's new content, the frame
//                       after it was typed
//   press / release     the primary pointer anywhere else
//   key Escape          Escape or a phone's Back
//   focus lost|gained   the window's focus
// each after the `wait` that brings the replay to the same frame. The run
// steps fixed frames of Engine::HEADLESS_FRAME_TIME while recording, so a
// headless replay with the same seed, first scene and starting profile runs
// the same frames and writes the same events file. Lines are flushed as
// they are written: a run that dies still leaves its script.
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace engine {
class UIPointerTarget;
class UITextInput;
}  // namespace engine

class InputRecorder final : public engine::InputSource {
public:
    // None, with `error`, when the file cannot be written. `header` goes
    // first as comment lines (how to replay it). With `writesEvents` each
    // tap, swipe and typed text also writes the event a script's would, so
    // that the run and its replay write the same events (off when a script
    // writes them already).
    static std::unique_ptr<InputRecorder> Open(const std::string& path, const std::string& header,
                                               std::unique_ptr<engine::InputSource> device, bool writesEvents,
                                               std::string* error);
    ~InputRecorder() override;

    void Sample(engine::Input& input, float time) override;

private:
    // What the pointer went down on, kept until it comes up.
    struct Press {
        std::optional<std::string> button;  // the path of the button under it
        bool onSwipeSurface = false;        // it went down where a scripted swipe drags
        bool mayDrag = false;               // a drag target (a scroll view) was under it
        engine::Vec2 at{0.0f};              // window pixels
        float farthest = 0.0f;              // window pixels moved from `at`, at most
    };

    InputRecorder(std::ofstream file, std::unique_ptr<engine::InputSource> device);
    void PointerDown(const engine::Input& input);
    void PointerUp(const engine::Input& input);
    void WriteSwipe(float pixels);
    // The swipe start that a replay releases at this frame, from the recent frame times.
    float SwipeStart() const;
    void CheckTypedText();
    // The button under the pointer, if any.
    static engine::UIPointerTarget* ButtonAt(engine::Vec2 windowPixels, bool* dragTarget = nullptr);
    void Write(const std::string& command);
    // Writes `command` due in the frame whose time was `frameTime`.
    void Write(const std::string& command, float frameTime);

    std::ofstream m_file;
    std::unique_ptr<engine::InputSource> m_device;
    std::optional<Press> m_press;
    std::deque<float> m_frameTimes;  // this frame's and a few before
    engine::Ref<engine::UITextInput> m_typing;  // the input whose text is watched
    std::string m_typed;                        // its text as the script has it
    double m_written = 0.0;                     // script time of the last line
    bool m_quitWritten = false;
    bool m_writesEvents = true;
};
