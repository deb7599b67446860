#pragma once
// A scrolling area: a viewport (usually with a UIClip, so the content
// is clipped to it) and a content element, a direct child of the viewport,
// that the pointer drags along the enabled axes. Released, the content
// glides on and slows down (inertia); pulled past its ends it stretches
// with growing resistance and springs back (elastic), or stops at them.
//
// Normalized position, per axis in [0, 1]: horizontal 0 shows the
// content's left end and 1 its right end; vertical 1 shows the top and 0
// the bottom. Content no larger than the viewport stays at the left / top.
//
// Motion runs in real time (it also glides while the game is paused).
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIPointerTarget.h"
#include "engine/ui/UITypes.h"

namespace engine {

class UIElement;

class UIScrollView : public UIComponentOf<UIScrollView, UIPointerTarget> {
public:
    Ref<UIElement> content;
    Ref<UIElement> viewport;  // none: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    bool elastic = true;
    float elasticity = 0.1f;          // seconds, roughly, to spring back
    UIEvent<Vec2> onValueChanged;     // the normalized position, after a change

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // The normalized position that puts `item` (an element inside the
    // content) in the middle of the viewport, as far as the ends allow.
    Vec2 NormalizedPositionToCenter(const UIElement& item) const;
    // Scrolls there: at once with a duration of 0, otherwise animated (the
    // animation is returned; a drag or another scroll stops it).
    Tween CenterOn(const UIElement& item, float duration = 0.0f, Ease ease = Ease::OutCubic);
    // Animates to a normalized position.
    Tween ScrollTo(Vec2 normalized, float duration, Ease ease = Ease::OutCubic);

    Vec2 Velocity() const { return m_velocity; }  // viewport units per second
    void StopMovement();
    bool IsDragging() const { return m_dragging; }

    bool TakesPresses() const override { return false; }
    bool TakesDrags() const override { return true; }
    bool IsInteractable() const override { return IsActiveAndEnabled(); }
    void OnDragStarted(const UIPointerEvent& event) override;
    void OnDragged(const UIPointerEvent& event) override;
    void OnDragEnded(const UIPointerEvent& event) override;
    void OnUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    UIElement* Viewport() const;
    // The content's rectangle in the viewport's frame, and the viewport's own.
    UIRect ContentBounds() const;
    UIRect ViewBounds() const;
    // Allowed range of the content's bottom-left corner, per axis.
    void Range(Vec2& low, Vec2& high) const;
    void MoveContentTo(Vec2 contentMin);
    Vec2 Axes() const { return Vec2(horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f); }

    bool m_dragging = false;
    Vec2 m_dragStartMin{0.0f};   // content corner when the drag began
    Vec2 m_dragTotal{0.0f};      // pointer travel since then, viewport units
    Vec2 m_velocity{0.0f};
    Vec2 m_springVelocity{0.0f};
    Tween m_scroll;
};

}  // namespace engine
