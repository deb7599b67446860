#pragma once
// Finds UI elements by name for scripts: the first element, in hierarchy
// order (scene objects in creation order, children depth first), whose
// object name is NAME or whose path of names from its root ends in NAME
// ("PausePanel/menuBtn", "HUD/SuccessPanel/Content/collectBtn").
//
// Visible: active, laid out on a visible canvas, not faded out, and with
// its centre on the screen. Interactable: it takes presses, they are on,
// and nothing else catches the pointer at its centre.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class UiLookup {
public:
    // The first visible element named `name` (interactable too, when asked), or none.
    static engine::GameObject* Find(std::string_view name, bool interactable);
    // What `waitfor` waits for: such an element that can be tapped, or, for
    // an element that takes no presses at all (a panel), one that is visible;
    // either way Started.
    static bool IsReady(std::string_view name);
    // Whether the components of the element and of its parents have started.
    // A scene or panel built since the last frame's starts has not: the
    // component on its root that wires its buttons' handlers may not have
    // run, so a press would go nowhere.
    static bool Started(const engine::GameObject& element);
    // The element's centre in window pixels from the top-left (the pointer's frame).
    static engine::Vec2 PointerPosition(const engine::GameObject& element);
    // The element's names from its root, joined by '/'.
    static std::string PathOf(const engine::GameObject& object);
    static bool Matches(const engine::GameObject& object, std::string_view name);
    // The text of the element, or of the first text under it; none without one.
    static const std::string* TextOf(const engine::GameObject& element);
};
