/*
 * Computes an element's rectangle and matrices on demand by walking up the parent chain, and keeps
 * the anchored position and the Transform in step. A setter first absorbs a move made through the
 * Transform, then changes the layout data, then writes the resulting pivot back. The last written
 * position is shared by both directions: it is how an outside move is told from the element's own
 * writing. The canvas's own object ends the recursion with the canvas's rectangle and screen
 * matrix.
 */
#include "engine/ui/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/matrix.hpp>

namespace engine {
namespace {

// The nearest element above `object`, skipping plain objects between.
const UIElement* ParentElement(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (const auto* r = ui::FindExact<UIElement>(*o)) return r;
    }
    return nullptr;
}

}  // namespace

Vec2 UIElement::AnchoredPosition() const {
    AbsorbTransform();
    return m_anchoredPosition;
}

void UIElement::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, m_anchorMax); }
void UIElement::SetAnchorMax(Vec2 anchor) { SetAnchors(m_anchorMin, anchor); }

void UIElement::SetAnchors(Vec2 min, Vec2 max) {
    AbsorbTransform();
    m_anchorMin = min;
    m_anchorMax = max;
    SyncTransform();
}

void UIElement::SetPivot(Vec2 pivot) {
    AbsorbTransform();
    m_pivot = pivot;
    SyncTransform();
}

void UIElement::SetAnchoredPosition(Vec2 position) {
    AbsorbTransform();
    m_anchoredPosition = position;
    SyncTransform();
}

void UIElement::SetSizeOffset(Vec2 sizeOffset) {
    AbsorbTransform();
    m_sizeOffset = sizeOffset;
    SyncTransform();
}

void UIElement::SetSize(Vec2 size) {
    const UIRect parent = IsCanvasRoot() ? UIRect{} : ParentRect();
    // The anchors' share is taken off first: in a parent 400 wide with anchors at 0 and 1, a width
    // of 300 needs an offset of -100.
    SetSizeOffset(size - parent.size * (m_anchorMax - m_anchorMin));
}

void UIElement::StretchToParent(const UIPadding& insets) {
    AbsorbTransform();
    m_anchorMin = Vec2(0.0f);
    m_anchorMax = Vec2(1.0f);
    m_pivot = Vec2(0.5f);
    m_sizeOffset = Vec2(-(insets.left + insets.right), -(insets.top + insets.bottom));
    // With a centred pivot, uneven insets shift the middle by half their difference: left 20 and
    // right 10 give a size offset of -30 and x = 5. The vertical terms are swapped because y
    // points up.
    m_anchoredPosition = Vec2((insets.left - insets.right) * 0.5f, (insets.bottom - insets.top) * 0.5f);
    SyncTransform();
}

// Keeps the pivot as it is, and syncs against the given rectangle so that the parent chain is not
// walked for each placement.
void UIElement::Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition, const UIRect& parentRect) {
    AbsorbTransform();
    m_anchorMin = m_anchorMax = anchor;
    m_sizeOffset = size;
    m_anchoredPosition = anchoredPosition;
    SyncTransformIn(parentRect);
}

UIRect UIElement::RectIn(const UIRect& parentRect) const {
    const Vec2 stretch = parentRect.size * (m_anchorMax - m_anchorMin);
    UIRect r;
    r.size = stretch + m_sizeOffset;
    // The origin is the pivot, so a width of 100 with pivot 0.25 runs from -25 to 75.
    r.min = -r.size * m_pivot;
    return r;
}

Vec2 UIElement::PivotIn(const UIRect& parentRect) const {
    const Vec2 a = parentRect.min + parentRect.size * m_anchorMin;
    const Vec2 b = parentRect.min + parentRect.size * m_anchorMax;
    // The pivot fraction also picks the point between the two anchors: anchors at 0 and 1 with
    // pivot 0.5 start from the parent's middle.
    return a + (b - a) * m_pivot + m_anchoredPosition;
}

UIRect UIElement::Rect() const {
    if (IsCanvasRoot()) {
        const Canvas* canvas = ui::FindExact<Canvas>(Object());
        UIRect r;
        // Only a screen canvas takes its size from the canvas; in another mode the element's own
        // size offset is the size.
        r.size = canvas->mode == CanvasMode::Screen ? canvas->Size() : m_sizeOffset;
        r.min = -r.size * m_pivot;
        return r;
    }
    return RectIn(ParentRect());
}

UIRect UIElement::ParentRect() const {
    const UIElement* parent = ParentElement(Object());
    return parent ? parent->Rect() : UIRect{};
}

Mat3 UIElement::LocalMatrixIn(const UIRect& parentRect) const {
    AbsorbTransform();
    const Transform& t = GetTransform();
    const Quat q = t.LocalRotation();
    const Vec3 s = t.LocalScale();
    Mat3 m(1.0f);
    // The columns are the turned, scaled axes with z dropped, so a rotation out of the plane shows
    // as a flattened element.
    m[0] = glm::vec3(Vec2(q * Vec3(s.x, 0.0f, 0.0f)), 0.0f);
    m[1] = glm::vec3(Vec2(q * Vec3(0.0f, s.y, 0.0f)), 0.0f);
    m[2] = glm::vec3(PivotIn(parentRect), 1.0f);
    if (m_visualScale != 1.0f) {
        const Vec2 c = RectIn(parentRect).Center();
        // Scales about the centre rather than the pivot, so a pressed control with its pivot on an
        // edge shrinks in place.
        m = m * ui::Translation(c) * ui::Scaling(Vec2(m_visualScale)) * ui::Translation(-c);
    }
    return m;
}

Mat3 UIElement::LocalMatrix() const { return IsCanvasRoot() ? Mat3(1.0f) : LocalMatrixIn(ParentRect()); }

Mat3 UIElement::ToScreen() const {
    if (IsCanvasRoot()) return ui::FindExact<Canvas>(Object())->RootToScreen();
    const UIElement* parent = ParentElement(Object());
    if (!parent) return LocalMatrixIn(UIRect{});
    return parent->ToScreen() * LocalMatrixIn(parent->Rect());
}

void UIElement::SetScreenPosition(Vec2 px) {
    if (IsCanvasRoot()) return;
    const UIElement* parent = ParentElement(Object());
    const Mat3 parentToScreen = parent ? parent->ToScreen() : Mat3(1.0f);
    const UIRect parentRect = parent ? parent->Rect() : UIRect{};
    const Vec2 target = ui::Apply(glm::inverse(parentToScreen), px);
    AbsorbTransform();
    // The pivot moves one for one with the anchored position, so adding the remaining distance
    // lands it on the target. Absorbing first makes that distance count from where the element is
    // now.
    m_anchoredPosition += target - PivotIn(parentRect);
    SyncTransform();
}

bool UIElement::ContainsScreenPoint(Vec2 px) const {
    return Rect().Contains(ui::Apply(glm::inverse(ToScreen()), px));
}

Canvas* UIElement::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

bool UIElement::IsCanvasRoot() const { return ui::FindExact<Canvas>(Object()) != nullptr; }

void UIElement::AbsorbTransform() const {
    // Before the first write there is no position to compare with, and the Transform's value would
    // be mistaken for a move.
    if (!m_written) return;
    const Vec2 local(GetTransform().LocalPosition());
    if (local == m_writtenPosition) return;
    // Only the difference is taken in: if 10 was written and a tween set 25, the anchored position
    // grows by 15.
    m_anchoredPosition += local - m_writtenPosition;
    m_writtenPosition = local;
}

void UIElement::SyncTransform() const {
    if (!IsCanvasRoot()) SyncTransformIn(ParentRect());
}

void UIElement::SyncTransformIn(const UIRect& parentRect) const {
    // Must come before the write below, which would otherwise wipe out a move made through the
    // Transform.
    AbsorbTransform();
    const Vec2 pivot = PivotIn(parentRect);
    Transform& t = GetTransform();
    t.SetLocalPosition(Vec3(pivot, t.LocalPosition().z));
    // Remembers what was written, not where the pivot belongs now, so a pivot shifted by a resized
    // parent is not taken for an outside move.
    m_writtenPosition = pivot;
    m_written = true;
}

}  // namespace engine
