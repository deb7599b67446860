#include "app/InputRecorder.h"

#include <cstdio>

#include "app/UiLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPointerTarget.h"

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, const std::string& header,
                                                   std::unique_ptr<engine::InputSource> device, bool writesTaps,
                                                   std::string* error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        if (error) *error = "cannot write the recording " + path;
        return nullptr;
    }
    file << header;
    file.flush();
    auto recorder = std::unique_ptr<InputRecorder>(new InputRecorder(std::move(file), std::move(device)));
    recorder->m_writesTaps = writesTaps;
    return recorder;
}

InputRecorder::InputRecorder(std::ofstream file, std::unique_ptr<engine::InputSource> device)
    : m_file(std::move(file)), m_device(std::move(device)) {}

// The run ends at the frame the recording ends: the replay does too.
InputRecorder::~InputRecorder() {
    if (!m_quitWritten) Write("end");
}

void InputRecorder::Sample(engine::Input& input, float time) {
    if (m_device) m_device->Sample(input, time);
    // Pointer edges first: a focus loss that let the pointer go came after it.
    if (input.PointerWentDown()) PointerDown(input);
    if (input.PointerWentUp()) PointerUp(input);
    if (input.BackPressed()) Write("key Escape");
    if (input.FocusLost()) Write("focus lost");
    if (input.FocusGained()) Write("focus gained");
    if (input.QuitRequested() && !m_quitWritten) {
        Write("end");
        m_quitWritten = true;
    }
}

void InputRecorder::PointerDown(const engine::Input& input) {
    m_pressedButton = ButtonUnder(input);
    if (!m_pressedButton) Write("press");
}

// A button acts when the press that went down on it comes up over it; one
// dragged off acts on nothing, as in the window.
void InputRecorder::PointerUp(const engine::Input& input) {
    if (m_pressedButton) {
        if (ButtonUnder(input) == m_pressedButton) {
            Write("tap " + *m_pressedButton);
            if (m_writesTaps) engine::EventLog::Write(engine::EventLine("tap").Str("name", *m_pressedButton));
        }
        m_pressedButton.reset();
        return;
    }
    Write("release");
}

std::optional<std::string> InputRecorder::ButtonUnder(const engine::Input& input) const {
    engine::UIModule* ui = engine::UIModule::Existing();
    if (!ui) return std::nullopt;
    ui->UpdateLayout();
    const engine::Vec2 raw = input.PointerPosition();
    const engine::Vec2 px(raw.x, engine::UIModule::CurrentScreenSize().y - raw.y);
    const engine::UIPointerHit hit = ui->HitTest(px);
    if (!hit.clickTarget || !hit.clickTarget->IsInteractable()) return std::nullopt;
    return UiLookup::PathOf(hit.clickTarget->Object());
}

// Each line is due a quarter of a frame before the frame it happened in, so
// that the replay's frame clock, which adds up the same fixed steps, reaches
// it in that very frame and not the one before.
void InputRecorder::Write(const std::string& command) {
    const double due = static_cast<double>(engine::Time::UnscaledTime()) - 0.25 * engine::Engine::HEADLESS_FRAME_TIME;
    if (due > m_written) {
        char wait[48];
        std::snprintf(wait, sizeof wait, "wait %.9g\n", due - m_written);
        m_file << wait;
        m_written = due;
    }
    m_file << command << '\n';
    m_file.flush();
}
