/*
 * Converts swipes between design and window pixels, and sets the focused input's text with its
 * event. Both conversions use DesignScale, which follows the current screen size, so they are
 * inverses only while that size stays the same.
 */
#include "app/MenuScript.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITextInput.h"

using namespace engine;

namespace {

float DesignScale() {
    return Canvas::ScaleFor(UIModule::CurrentScreenSize(), Canvas::REFERENCE_RESOLUTION, CanvasScaling::Expand, 0.0f);
}

}  // namespace

std::pair<Vec2, Vec2> MenuScript::SwipePath(float dx) {
    const Vec2 screen = UIModule::CurrentScreenSize();
    // At scale 2 on a screen 1000 pixels wide, dx = -100 becomes -200 pixels and the drag runs
    // from x = 600 to 400.
    const float pixels = dx * DesignScale();
    const Vec2 from(screen.x * 0.5f - pixels * 0.5f, screen.y * SWIPE_HEIGHT);
    return {from, from + Vec2(pixels, 0.0f)};
}

float MenuScript::SwipeDistance(float pixels) { return pixels / DesignScale(); }

void MenuScript::WriteSwipe(float dx) { EventLog::Write(EventLine("swipe").Float("dx", dx)); }

void MenuScript::WriteTyped(const std::string& name, const std::string& text) {
    EventLog::Write(EventLine("type").Str("name", name).Str("text", text));
}

void MenuScript::Type(const std::string& text) {
    UIModule* ui = UIModule::Existing();
    UITextInput* input = ui ? ui->FocusedInput() : nullptr;
    if (!input) {
        Log::Error("type: no text input has the focus");
        return;
    }
    input->SetText(text);
    WriteTyped(input->Object().Name(), text);
}
