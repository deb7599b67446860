#pragma once
// Layout data of a UI element: where its rectangle sits in its parent's
// rectangle. The UI tree is the scene objects' hierarchy under a Canvas.
//
//   anchors            two points of the parent's rectangle, in fractions of
//                      it ((0, 0) bottom-left, (1, 1) top-right); apart,
//                      they stretch the element with the parent
//   pivot              the point of the element's own rectangle that is
//                      placed, and that scaling and rotation turn about
//                      (fractions of its size)
//   anchored position  the pivot's offset from the anchor point (canvas units)
//   size offset        the size beyond what the anchors stretch; with both
//                      anchors at one point it is the size
//
// The element's Transform mirrors the result: its local position (x, y) is
// the pivot in the parent's local frame, and its local scale and rotation
// scale and turn the element. Code may move an element through either: a
// change made to the Transform (a tween moving it, SetPosition) is taken
// into the anchored position the next time the rectangle is read or laid out.
// The Transform of the canvas's own object is left alone (a world-anchored
// canvas uses it to stand in the 3D world).
//
// Everything is computed on demand from the parent chain, so a value read
// right after a change is already up to date. The Transform is rewritten
// when the element's own layout data changes and at each layout pass (the
// UI module lays every canvas out before handling the pointer and before
// drawing), so after a parent resizes it catches up at the next pass.
#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;

class UIElement final : public ComponentOf<UIElement> {
public:
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeOffset() const { return m_sizeOffset; }

    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    // Both anchors at one point of the parent (no stretching).
    void SetAnchor(Vec2 point) { SetAnchors(point, point); }
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredX(float x) { SetAnchoredPosition(Vec2(x, AnchoredPosition().y)); }
    void SetAnchoredY(float y) { SetAnchoredPosition(Vec2(AnchoredPosition().x, y)); }
    void SetSizeOffset(Vec2 sizeOffset);

    // The rectangle's size in canvas units, anchors' stretch included.
    Vec2 Size() const { return Rect().size; }
    // Sets the size whatever the anchors stretch (adjusts the size offset).
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize(Vec2(width, Size().y)); }
    void SetHeight(float height) { SetSize(Vec2(Size().x, height)); }
    // Fills the parent, less `insets` on each side.
    void StretchToParent(const UIPadding& insets = {});

    // The element's rectangle in its local frame (origin at the pivot).
    UIRect Rect() const;
    // The parent's rectangle in the parent's local frame: the canvas's area
    // for a canvas's top elements.
    UIRect ParentRect() const;
    // Local frame to the parent's local frame (position, rotation, scale).
    Mat3 LocalMatrix() const;
    // Local frame to screen pixels (origin at the bottom-left).
    Mat3 ToScreen() const;
    // The pivot's place on the screen, in pixels.
    Vec2 ScreenPosition() const { return ui::Apply(ToScreen(), Vec2(0.0f)); }
    // Moves the element so that its pivot lands on screen pixel `px`.
    void SetScreenPosition(Vec2 px);
    bool ContainsScreenPoint(Vec2 px) const;

    // The nearest canvas up the hierarchy (this object's included), or none.
    Canvas* GetCanvas() const;
    // On the canvas's own object: its rectangle is the canvas's.
    bool IsCanvasRoot() const;

    // --- used by the UI toolkit ------------------------------------------
    // Writes the pivot position into the Transform (after taking in any
    // outside change to it); the second form for a known parent rectangle.
    void SyncTransform() const;
    void SyncTransformIn(const UIRect& parentRect) const;
    // Hidden elements (a world-follow element behind the camera) are laid
    // out but neither drawn nor hit.
    void SetHidden(bool hidden) { m_hidden = hidden; }
    bool IsHidden() const { return m_hidden; }
    // An extra scale about the rectangle's centre for a control's pressed
    // look, kept apart from the Transform's scale that game code animates.
    void SetVisualScale(float scale) { m_visualScale = scale; }
    float VisualScale() const { return m_visualScale; }
    // Anchors at one point, size and anchored position at once, in a parent
    // rectangle the caller already knows (layout groups place many children).
    void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition, const UIRect& parentRect);
    // Local frame to the parent's, given the parent's rectangle.
    Mat3 LocalMatrixIn(const UIRect& parentRect) const;
    UIRect RectIn(const UIRect& parentRect) const;

private:
    Vec2 PivotIn(const UIRect& parentRect) const;
    void AbsorbTransform() const;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    mutable Vec2 m_anchoredPosition{0.0f};
    Vec2 m_sizeOffset{100.0f};
    mutable Vec2 m_writtenPosition{0.0f};  // what SyncTransform last wrote
    mutable bool m_written = false;
    bool m_hidden = false;
    float m_visualScale = 1.0f;
};

}  // namespace engine
