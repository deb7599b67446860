/*
 * Sets anchors, pivot and offset on the element of a component's object. The placing methods
 * return that element for further changes, or null when the component or its element is missing.
 */
#include "ui/theme/Anchoring.h"

#include "engine/core/Component.h"
#include "engine/ui/UIElement.h"

using engine::Vec2;

engine::UIElement* Anchoring::Rect(engine::Component* c) { return c ? c->GetComponent<engine::UIElement>() : nullptr; }

// Leaves the size as it is.
engine::UIElement* Anchoring::Place(engine::Component* c, Vec2 anchor, Vec2 pivot, Vec2 position) {
    engine::UIElement* r = Rect(c);
    if (!r) return nullptr;
    r->SetAnchor(anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
    return r;
}

engine::UIElement* Anchoring::TopBand(engine::Component* c, float height, float fromTop, float margin) {
    engine::UIElement* r = Rect(c);
    if (!r) return nullptr;
    r->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    r->SetPivot(Vec2(0.5f, 1.0f));
    // The anchors span the parent's width, so x is a difference from it: a margin of 20 in a 720
    // wide parent gives 680. They share one y, so the height is absolute.
    r->SetSizeOffset(Vec2(-2.0f * margin, height));
    r->SetAnchoredPosition(Vec2(0.0f, -fromTop));
    return r;
}

engine::UIElement* Anchoring::BottomBand(engine::Component* c, float height, float fromBottom, float margin) {
    engine::UIElement* r = Rect(c);
    if (!r) return nullptr;
    r->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    r->SetPivot(Vec2(0.5f, 0.0f));
    r->SetSizeOffset(Vec2(-2.0f * margin, height));
    r->SetAnchoredPosition(Vec2(0.0f, fromBottom));
    return r;
}
