#pragma once
// A push button: a click (pointer down and up on it, without dragging
// away into a scroll) raises `onClick` while it is interactable. Its label,
// if any, is a child text.
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIControl.h"

namespace engine {

class UIButton : public UIComponentOf<UIButton, UIControl> {
public:
    UIEvent<> onClick;

    // Clicks it from code, as a press would (nothing while not interactable).
    void Click();

    void OnClicked(const UIPointerEvent& event) override;
};

}  // namespace engine
