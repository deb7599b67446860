#include "app/MenuScript.h"

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITextInput.h"

using namespace engine;

namespace {

ScriptedInput* Pointer(const char* command) {
    auto* input = Engine::Current().GetModule<InputModule>();
    auto* scripted = input ? dynamic_cast<ScriptedInput*>(input->Source()) : nullptr;
    if (!scripted) Log::Error(Str(command, ": the pointer is not scripted in this run"));
    return scripted;
}

GameObject* ActiveObject(const std::string& name) {
    for (GameObject* o : Engine::Current().SceneObjects()) {
        if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyed()) return o;
    }
    return nullptr;
}

}  // namespace

bool MenuScript::Exists(const std::string& name) {
    return SceneManager::ActiveSceneName() == name || ActiveObject(name) != nullptr;
}

void MenuScript::Tap(const std::string& name) {
    ScriptedInput* scripted = Pointer("tap");
    if (!scripted) return;
    if (UIModule* ui = UIModule::Existing()) ui->UpdateLayout();  // a window shown this frame is placed first
    GameObject* object = ActiveObject(name);
    const UIElement* rect = object ? object->GetComponent<UIElement>() : nullptr;
    if (!rect) {
        Log::Error(Str("tap: no active element named \"", name, "\""));
        return;
    }
    const Vec2 middle = ui::Apply(rect->ToScreen(), rect->Rect().Center());  // pixels from the bottom-left
    InputCommand tap;
    tap.time = Time::TimeSinceStart();
    tap.kind = InputCommand::Kind::Tap;
    tap.position = Vec2(middle.x, UIModule::CurrentScreenSize().y - middle.y);
    scripted->Add(tap);
    EventLog::Write(EventLine("tap").Str("name", name));
}

void MenuScript::Swipe(float dx) {
    ScriptedInput* scripted = Pointer("swipe");
    if (!scripted) return;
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
    EventLog::Write(EventLine("swipe").Float("dx", dx));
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
