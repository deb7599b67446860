#pragma once
// Base of the UI components that take the primary pointer (buttons,
// toggles, text inputs, scroll views, plain press areas). The UI module
// routes the pointer to them from the element it hits: the nearest target
// above that element that takes presses is pressed, released and clicked;
// the nearest one that takes drags (a scroll view) is dragged once the
// pointer has moved past the drag threshold, which cancels the press.
//
// Callbacks run in the UI module's input pass (step 1 of the frame), in
// this order within a frame: pressed, dragged, released, clicked. A click
// follows a release over the target that was pressed, with no drag between.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct UIPointerEvent {
    Vec2 position{0.0f};       // screen pixels, origin bottom-left
    Vec2 pressPosition{0.0f};  // where the pointer went down
    Vec2 delta{0.0f};          // screen pixels moved since the last event of this press
};

class UIPointerTarget : public Component {
public:
    // Takes presses (pressed, released, clicked).
    virtual bool TakesPresses() const { return true; }
    // Takes drags.
    virtual bool TakesDrags() const { return false; }
    // A target that is not interactable still stops the pointer, but gets nothing.
    virtual bool IsInteractable() const { return true; }

    virtual void OnPressed(const UIPointerEvent& event) { (void)event; }
    virtual void OnReleased(const UIPointerEvent& event) { (void)event; }
    virtual void OnClicked(const UIPointerEvent& event) { (void)event; }
    virtual void OnDragStarted(const UIPointerEvent& event) { (void)event; }
    virtual void OnDragged(const UIPointerEvent& event) { (void)event; }
    virtual void OnDragEnded(const UIPointerEvent& event) { (void)event; }

    // Held down by the pointer, which is still over it (for a pressed look).
    bool IsPressed() const { return m_held && m_pointerInside; }

    // Set by the UI module.
    void SetHeld(bool held) { m_held = held; }
    void SetPointerInside(bool inside) { m_pointerInside = inside; }

private:
    bool m_held = false;
    bool m_pointerInside = false;
};

}  // namespace engine
