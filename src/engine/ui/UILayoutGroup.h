#pragma once
// Arranges the active children of its element in a row (Horizontal, left
// to right) or a column (Vertical, top to bottom), `spacing` apart, inside
// `padding`. Children keep their own sizes unless the group controls their
// size across the row (`controlChildSize`: they take the inner height of a
// row, the inner width of a column). Across the row they are aligned by
// `crossAlign` (Start: top of a row, left of a column); along it the run is
// aligned by `mainAlign` within the element.
//
// With `fitContent` the element's own length along the row becomes the
// run's length plus the padding (a scroll view's content grows with its
// items). Groups inside groups work: the UI module sizes the inner groups
// first, then places from the outside in.
//
// The group sets each child's anchors to the element's top-left corner and
// its anchored position; the child's pivot is kept. A child's scale does
// not count (a child that pulses does not shake its neighbours).
#include "engine/ui/UITypes.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class GameObject;
class UIElement;

enum class LayoutDirection { Horizontal, Vertical };

class UILayoutGroup final : public ComponentOf<UILayoutGroup> {
public:
    LayoutDirection direction = LayoutDirection::Vertical;
    float spacing = 0.0f;
    UIPadding padding;
    UIAlign mainAlign = UIAlign::Start;
    UIAlign crossAlign = UIAlign::Start;
    bool controlChildSize = false;
    bool fitContent = false;

    // Sets the element's length from its children (fitContent only).
    void FitToContent();
    // Places the children (and sizes them across, with controlChildSize).
    void Arrange();
    // FitToContent, then Arrange.
    void Apply() {
        FitToContent();
        Arrange();
    }
    // The run's length: children, spacing and padding along the row.
    float ContentLength() const;

    // Lays out every enabled group under `root` (and on it): inner groups
    // size themselves first, then each places its children, outside in.
    static void ArrangeTree(GameObject& root);

private:
    // Fills m_children with the active children's elements, then measures them.
    float RunLength(const UIRect& own) const;
    void CollectChildren() const;

    // Reused from layout to layout: a laid-out screen allocates nothing per frame.
    mutable std::vector<UIElement*> m_children;
};

}  // namespace engine
