#pragma once
// Writes a window run's input as a --script that replays it headless: the
// run's input source, wrapping the window's. Each frame it looks at what
// the device gave and writes
//   tap PATH            a press and release on a UI button (written at the
//                       release, when the button acts; PATH is the button's
//                       full path of names)
//   press / release     the primary pointer anywhere else
//   key Escape          Escape or a phone's Back
//   focus lost|gained   the window's focus
// each after the `wait` that brings the replay to the same frame. The run
// steps fixed frames of Engine::HEADLESS_FRAME_TIME while recording, so a
// headless replay with the same seed, level and starting profile runs the
// same frames and writes the same events file. Lines are flushed as they
// are written: a run that dies still leaves its script.
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"

class InputRecorder final : public engine::InputSource {
public:
    // None, with `error`, when the file cannot be written. `header` goes
    // first as comment lines (how to replay it). With `writesTaps` each tap
    // also writes the "tap" event a script's tap writes, so that the run and
    // its replay write the same events (off when a script taps already).
    static std::unique_ptr<InputRecorder> Open(const std::string& path, const std::string& header,
                                               std::unique_ptr<engine::InputSource> device, bool writesTaps,
                                               std::string* error);
    ~InputRecorder() override;

    void Sample(engine::Input& input, float time) override;

private:
    InputRecorder(std::ofstream file, std::unique_ptr<engine::InputSource> device);
    void PointerDown(const engine::Input& input);
    void PointerUp(const engine::Input& input);
    // The path of the button under the pointer, if any.
    std::optional<std::string> ButtonUnder(const engine::Input& input) const;
    void Write(const std::string& command);

    std::ofstream m_file;
    std::unique_ptr<engine::InputSource> m_device;
    std::optional<std::string> m_pressedButton;  // the press went down on this button
    double m_written = 0.0;                      // script time of the last line
    bool m_quitWritten = false;
    bool m_writesTaps = true;
};
