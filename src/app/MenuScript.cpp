#include "app/MenuScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITextInput.h"

using namespace engine;

void MenuScript::Swipe(float dx) {
    auto* input = Engine::Current().GetModule<InputModule>();
    auto* scripted = input ? dynamic_cast<ScriptedInput*>(input->Source()) : nullptr;
    if (!scripted) {
        Log::Error("swipe: the pointer is not scripted in this run");
        return;
    }
    const Vec2 screen = UIModule::CurrentScreenSize();
    const float scale = Canvas::ScaleFor(screen, Canvas::REFERENCE_RESOLUTION, CanvasScaling::Expand, 0.0f);
    const float pixels = dx * scale;
    const Vec2 from(screen.x * 0.5f - pixels * 0.5f, screen.y * SWIPE_HEIGHT);  // window pixels from the top-left
    const float now = Time::TimeSinceStart();
    InputCommand press;
    press.time = now;
    press.kind = InputCommand::Kind::Press;
    press.position = from;
    InputCommand release;
    release.time = now + SWIPE_TIME;
    release.kind = InputCommand::Kind::Release;
    release.position = from + Vec2(pixels, 0.0f);
    scripted->Add(press);
    scripted->Add(release);
}

void MenuScript::Type(const std::string& text) {
    UIModule* ui = UIModule::Existing();
    UITextInput* input = ui ? ui->FocusedInput() : nullptr;
    if (!input) {
        Log::Error("type: no text input has the focus");
        return;
    }
    input->SetText(text);
}
