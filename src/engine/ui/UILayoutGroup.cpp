/*
 * Measures and places the children of layout groups. ArrangeTree lists a tree's groups with
 * parents first, runs FitToContent over the list backwards so that inner groups have their length
 * before outer ones measure them, then runs Arrange forwards so that a parent is settled before
 * the groups inside it. Measuring goes through RunLength, which also leaves the active children in
 * m_children for Arrange to walk.
 */
#include "engine/ui/UILayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"

#include <vector>

namespace engine {
namespace {

// An inactive object leaves out its whole subtree, while a disabled or absent group leaves out
// only itself.
void CollectGroups(GameObject& object, std::vector<UILayoutGroup*>& out) {
    if (!object.ActiveSelf()) return;
    if (UILayoutGroup* g = ui::FindExact<UILayoutGroup>(object); g && g->Enabled()) out.push_back(g);
    for (GameObject* child : object.Children()) CollectGroups(*child, out);
}

// The share of the free space that goes before the content.
float AlignFactor(UIAlign a) { return a == UIAlign::Start ? 0.0f : a == UIAlign::Center ? 0.5f : 1.0f; }

}  // namespace

void UILayoutGroup::ArrangeTree(GameObject& root) {
    // One list for every call (the interface is laid out on one thread, and
    // a layout never lays out another tree): it keeps its room from frame to frame.
    static std::vector<UILayoutGroup*> groups;
    groups.clear();
    CollectGroups(root, groups);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->FitToContent();
    for (UILayoutGroup* g : groups) g->Arrange();
}

float UILayoutGroup::ContentLength() const {
    const UIElement* rect = ui::FindExact<UIElement>(Object());
    return rect ? RunLength(rect->Rect()) : 0.0f;
}

float UILayoutGroup::RunLength(const UIRect& own) const {
    const bool row = direction == LayoutDirection::Horizontal;
    float length = row ? padding.left + padding.right : padding.top + padding.bottom;
    CollectChildren();
    const std::vector<UIElement*>& children = m_children;
    for (const UIElement* child : children) {
        const Vec2 size = child->RectIn(own).size;
        length += row ? size.x : size.y;
    }
    // There is one gap fewer than there are children. The check also keeps the unsigned size() - 1
    // from wrapping when there are none.
    if (children.size() > 1) length += spacing * static_cast<float>(children.size() - 1);
    return length;
}

void UILayoutGroup::CollectChildren() const {
    m_children.clear();
    for (GameObject* child : Object().Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* r = ui::FindExact<UIElement>(*child)) m_children.push_back(r);
    }
}

void UILayoutGroup::FitToContent() {
    if (!fitContent) return;
    auto* rect = ui::FindExact<UIElement>(Object());
    if (!rect) return;
    if (direction == LayoutDirection::Horizontal) rect->SetWidth(ContentLength());
    else rect->SetHeight(ContentLength());
}

void UILayoutGroup::Arrange() {
    const UIElement* rect = ui::FindExact<UIElement>(Object());
    if (!rect) return;
    const bool row = direction == LayoutDirection::Horizontal;
    const UIRect own = rect->Rect();
    const float inner = row ? own.size.y - padding.top - padding.bottom : own.size.x - padding.left - padding.right;
    const float run = RunLength(own);
    const float mainLength = row ? own.size.x : own.size.y;
    // Distance from the top-left corner, along the row (x right or y down).
    float cursor = (row ? padding.left : padding.top) + (mainLength - run) * AlignFactor(mainAlign);
    for (UIElement* child : m_children) {  // as RunLength found them
        Vec2 childSize = child->RectIn(own).size;
        // The conditional picks which component is written: the height in a row, the width in a
        // column.
        if (controlChildSize) (row ? childSize.y : childSize.x) = inner;
        const float across = row ? childSize.y : childSize.x;
        const float crossOffset = (row ? padding.top : padding.left) + (inner - across) * AlignFactor(crossAlign);
        // The child's top-left corner, measured right and down from ours.
        const Vec2 corner = row ? Vec2(cursor, crossOffset) : Vec2(crossOffset, cursor);
        const Vec2 pivot = child->Pivot();
        // Positions count upwards from the top-left anchor, hence the minus, and the pivot is
        // measured from the child's bottom, hence 1 - pivot.y. A child 40 high at corner.y 10 with
        // pivot.y 0.25 gets y = -(10 + 30) = -40.
        const Vec2 position(corner.x + pivot.x * childSize.x, -(corner.y + (1.0f - pivot.y) * childSize.y));
        child->Place(Vec2(0.0f, 1.0f), childSize, position, own);
        cursor += (row ? childSize.x : childSize.y) + spacing;
    }
}

}  // namespace engine
