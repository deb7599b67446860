#pragma once
// A plain area that reports the pointer to game code: presses, releases and
// clicks with their screen positions (a swipe area reads the press and the
// release). Put it on an element with a graphic that catches the pointer
// (an image, transparent if need be).
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIPointerTarget.h"

namespace engine {

class UIPointerArea : public UIComponentOf<UIPointerArea, UIPointerTarget> {
public:
    UIEvent<const UIPointerEvent&> onPressed;
    UIEvent<const UIPointerEvent&> onReleased;
    UIEvent<const UIPointerEvent&> onClick;

    void OnPressed(const UIPointerEvent& event) override { onPressed.Invoke(event); }
    void OnReleased(const UIPointerEvent& event) override { onReleased.Invoke(event); }
    void OnClicked(const UIPointerEvent& event) override { onClick.Invoke(event); }
};

}  // namespace engine
