#include "app/InputRecorder.h"

#include <cmath>
#include <cstdio>

#include "app/MenuScript.h"
#include "app/UiLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPointerTarget.h"
#include "engine/ui/UITextInput.h"

namespace {

// Frames of history kept for dating a swipe back: its scripted drag is a few frames long.
constexpr std::size_t FRAME_HISTORY = 32;

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, const std::string& header,
                                                   std::unique_ptr<engine::InputSource> device, bool writesEvents,
                                                   std::string* error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        if (error) *error = "cannot write the recording " + path;
        return nullptr;
    }
    file << header;
    file.flush();
    auto recorder = std::unique_ptr<InputRecorder>(new InputRecorder(std::move(file), std::move(device)));
    recorder->m_writesEvents = writesEvents;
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
    m_frameTimes.push_back(engine::Time::UnscaledTime());
    if (m_frameTimes.size() > FRAME_HISTORY) m_frameTimes.pop_front();
    // Text typed last frame (or by a script just now) goes before a tap that takes the focus away.
    CheckTypedText();
    // Pointer edges next: a focus loss that let the pointer go came after it.
    if (input.PointerWentDown()) PointerDown(input);
    if (m_press) m_press->farthest = std::max(m_press->farthest, glm::length(input.PointerPosition() - m_press->at));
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
    Press press;
    press.at = input.PointerPosition();
    engine::UIPointerTarget* button = ButtonAt(press.at, &press.mayDrag);
    if (button) {
        press.button = UiLookup::PathOf(button->Object());
        press.onSwipeSurface = button == ButtonAt(MenuScript::SwipePath(0.0f).first);
    }
    m_press = press;
    if (!button) Write("press");
}

// A button acts when the press that went down on it comes up over it, not
// dragged; one dragged off acts on nothing, as in the window.
void InputRecorder::PointerUp(const engine::Input& input) {
    const Press press = m_press.value_or(Press{});
    m_press.reset();
    if (!press.button) {
        Write("release");
        return;
    }
    const float dx = input.PointerPosition().x - press.at.x;
    if (press.onSwipeSurface && dx != 0.0f) {
        WriteSwipe(dx);
        return;
    }
    engine::UIPointerTarget* button = ButtonAt(input.PointerPosition());
    engine::UIModule* ui = engine::UIModule::Existing();
    const bool dragged = press.mayDrag && ui && press.farthest > ui->DragThreshold();
    if (dragged || !button || UiLookup::PathOf(button->Object()) != *press.button) return;
    Write("tap " + *press.button);
    if (m_writesEvents) engine::EventLog::Write(engine::EventLine("tap").Str("name", *press.button));
    // A tapped text input takes the focus: what is typed from now on is new.
    if (auto* field = button->Object().GetComponent<engine::UITextInput>()) {
        m_typing = field;
        m_typed = field->Text();
    }
}

// The replay's swipe runs a fixed time, so it starts that long before this
// release, at the latest frame from which it ends at this one.
void InputRecorder::WriteSwipe(float pixels) {
    char line[48];
    std::snprintf(line, sizeof line, "swipe %.9g", static_cast<double>(MenuScript::SwipeDistance(pixels)));
    const float dx = static_cast<float>(std::strtod(line + 6, nullptr));
    Write(line, SwipeStart());
    if (m_writesEvents) MenuScript::WriteSwipe(dx);
}

float InputRecorder::SwipeStart() const {
    if (m_frameTimes.empty()) return engine::Time::UnscaledTime();
    const float release = m_frameTimes.back();
    for (std::size_t s = m_frameTimes.size() - 1; s-- > 0;) {
        if (!MenuScript::SwipeEnds(m_frameTimes[s], release)) continue;
        bool endsEarlier = false;
        for (std::size_t k = s + 1; k + 1 < m_frameTimes.size(); ++k) {
            endsEarlier = endsEarlier || MenuScript::SwipeEnds(m_frameTimes[s], m_frameTimes[k]);
        }
        if (!endsEarlier) return m_frameTimes[s];
    }
    return m_frameTimes.front();
}

// `type` replaces the focused input's text: each change is written whole.
void InputRecorder::CheckTypedText() {
    engine::UIModule* ui = engine::UIModule::Existing();
    engine::UITextInput* focused = ui ? ui->FocusedInput() : nullptr;
    if (!focused) return;
    if (m_typing.Get() != focused) {
        m_typing = focused;
        m_typed = focused->Text();
        return;
    }
    if (focused->Text() == m_typed) return;
    m_typed = focused->Text();
    Write("type \"" + m_typed + "\"");
    if (m_writesEvents) MenuScript::WriteTyped(focused->Object().Name(), m_typed);
}

engine::UIPointerTarget* InputRecorder::ButtonAt(engine::Vec2 windowPixels, bool* dragTarget) {
    engine::UIModule* ui = engine::UIModule::Existing();
    if (!ui) return nullptr;
    ui->UpdateLayout();
    const engine::Vec2 px(windowPixels.x, engine::UIModule::CurrentScreenSize().y - windowPixels.y);
    const engine::UIPointerHit hit = ui->HitTest(px);
    if (dragTarget) *dragTarget = hit.dragTarget != nullptr;
    if (!hit.clickTarget || !hit.clickTarget->IsInteractable()) return nullptr;
    return hit.clickTarget;
}

void InputRecorder::Write(const std::string& command) { Write(command, engine::Time::UnscaledTime()); }

// Each line is due a quarter of a frame before the frame it happened in, so
// that the replay's frame clock, which adds up the same fixed steps, reaches
// it in that very frame and not the one before. A line dated before the
// last one written goes right after it.
void InputRecorder::Write(const std::string& command, float frameTime) {
    const double due = static_cast<double>(frameTime) - 0.25 * engine::Engine::HEADLESS_FRAME_TIME;
    if (due > m_written) {
        char wait[48];
        std::snprintf(wait, sizeof wait, "wait %.9g\n", due - m_written);
        m_file << wait;
        m_written = due;
    }
    m_file << command << '\n';
    m_file.flush();
}
