/*
 * Walks the current engine's live scene objects to turn a name, or the end of a path, into the
 * first element that passes the visibility and press tests. Find starts from the parentless
 * objects and Search goes down from each; IsReady calls Find up to twice and then asks Started.
 * Nothing is cached, so each call sees the hierarchy as it stands. Started and PointerPosition
 * take an element already found, and Started needs a current engine, which Find checks for and it
 * does not.
 */
#include "app/UiLookup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPointerTarget.h"
#include "engine/ui/UIText.h"

using engine::GameObject;
using engine::Vec2;

namespace {

Vec2 ScreenCentre(const engine::UIElement& rect) { return engine::ui::Apply(rect.ToScreen(), rect.Rect().Center()); }

bool IsVisible(const GameObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    const auto* rect = o.GetComponent<engine::UIElement>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!rect || rect->IsHidden() || !canvas || !canvas->IsActiveAndEnabled() || !canvas->IsVisible()) return false;
    const auto* graphic = o.GetComponent<engine::UIGraphic>();
    // An object without a graphic, such as a plain container, is judged by the alpha its groups
    // pass down.
    const float alpha = graphic ? graphic->EffectiveAlpha() : engine::UIGroup::InheritedAlpha(o);
    if (alpha <= 0.01f) return false;
    const Vec2 centre = ScreenCentre(*rect);
    const Vec2 screen = engine::UIModule::CurrentScreenSize();
    return centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= screen.x && centre.y <= screen.y;
}

bool IsInteractable(const GameObject& o) {
    const auto* target = o.GetComponent<engine::UIPointerTarget>();
    if (!target || !target->TakesPresses() || !target->IsInteractable()) return false;
    engine::UIModule* module = engine::UIModule::Existing();
    // With no UI module there is nothing to hit-test, so the target's own flags decide.
    if (!module) return true;
    module->UpdateLayout();
    // UIElement is dereferenced unchecked because Search calls IsVisible first, which rejects an
    // object without one.
    return module->HitTest(ScreenCentre(*o.GetComponent<engine::UIElement>())).clickTarget == target;
}

GameObject* Search(GameObject& o, std::string_view name, bool interactable) {
    // An inactive object closes its whole branch. An active one that fails the tests below does
    // not: its children are still searched.
    if (!o.ActiveInHierarchy()) return nullptr;
    if (UiLookup::Matches(o, name) && IsVisible(o) && (!interactable || IsInteractable(o))) return &o;
    for (GameObject* child : o.Children()) {
        if (GameObject* found = Search(*child, name, interactable)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* UiLookup::Find(std::string_view name, bool interactable) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    for (GameObject* o : engine::Engine::Current().SceneObjects()) {
        if (o->Parent()) continue;
        if (GameObject* found = Search(*o, name, interactable)) return found;
    }
    return nullptr;
}

bool UiLookup::IsReady(std::string_view name) {
    if (const GameObject* target = Find(name, true)) return Started(*target);
    // The second search drops the press test. A covered or disabled button turns up here too, but
    // its UIPointerTarget keeps the answer false.
    const GameObject* shown = Find(name, false);
    return shown && !shown->GetComponent<engine::UIPointerTarget>() && Started(*shown);
}

bool UiLookup::Started(const GameObject& element) {
    // Visual-only components never start in a run that presents nothing.
    const bool presenting = engine::Engine::Current().Presenting();
    for (const GameObject* o = &element; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->Enabled() && !c->Started() && (presenting || !c->IsVisualOnly())) return false;
        }
    }
    return true;
}

Vec2 UiLookup::PointerPosition(const GameObject& element) {
    const auto* rect = element.GetComponent<engine::UIElement>();
    const Vec2 px = rect ? ScreenCentre(*rect) : Vec2(0.0f);
    // Flips y to count from the top: on a screen 720 high, a centre at y 100 becomes 620.
    return Vec2(px.x, engine::UIModule::CurrentScreenSize().y - px.y);
}

std::string UiLookup::PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

bool UiLookup::Matches(const GameObject& object, std::string_view name) {
    if (object.Name() == name) return true;
    if (name.find('/') == std::string_view::npos) return false;
    const std::string path = PathOf(object);
    // The character before the ending must be '/': "Panel/btn" matches "HUD/Panel/btn" but not
    // "HUD/BigPanel/btn". The size test comes first, so the index cannot go below zero.
    return path == name ||
           (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

const std::string* UiLookup::TextOf(const GameObject& element) {
    const auto* text = element.GetComponent<engine::UIText>();
    if (!text) text = element.GetComponentInChildren<engine::UIText>();
    return text ? &text->Text() : nullptr;
}
