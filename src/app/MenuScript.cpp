#include "app/MenuScript.h"

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITextInput.h"

using namespace engine;

std::pair<Vec2, Vec2> MenuScript::SwipePath(float dx) {
    const Vec2 screen = UIModule::CurrentScreenSize();
    const float scale = Canvas::ScaleFor(screen, Canvas::REFERENCE_RESOLUTION, CanvasScaling::Expand, 0.0f);
    const float pixels = dx * scale;
    const Vec2 from(screen.x * 0.5f - pixels * 0.5f, screen.y * SWIPE_HEIGHT);
    return {from, from + Vec2(pixels, 0.0f)};
}

void MenuScript::Type(const std::string& text) {
    UIModule* ui = UIModule::Existing();
    UITextInput* input = ui ? ui->FocusedInput() : nullptr;
    if (!input) {
        Log::Error("type: no text input has the focus");
        return;
    }
    input->SetText(text);
    EventLog::Write(EventLine("type").Str("name", input->Object().Name()).Str("text", text));
}
