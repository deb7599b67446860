#pragma once
// Placing elements on their parent in one call, as screens are laid out in code.
#include "engine/core/Math.h"

namespace engine {
class Component;
class UIElement;
}  // namespace engine

class Anchoring {
public:
    // The element of the component's object.
    static engine::UIElement* Rect(engine::Component* c);
    // Anchors at one point of the parent, the pivot and the offset from the anchor.
    static engine::UIElement* Place(engine::Component* c, engine::Vec2 anchor, engine::Vec2 pivot,
                                    engine::Vec2 position);
    // Stretched across the parent's width at the top (`fromTop` down to the
    // element's top edge) or bottom, `margin` in from each side.
    static engine::UIElement* TopBand(engine::Component* c, float height, float fromTop, float margin);
    static engine::UIElement* BottomBand(engine::Component* c, float height, float fromBottom, float margin);
};
