#pragma once
// Base of the UI elements that draw: a colour, whether the element catches
// the pointer, and the quads it adds to the draw list. Drawing follows the
// hierarchy: a parent before its children, siblings in order, so later ones
// show on top.
#include "engine/core/Component.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class UIElement;

class UIGraphic : public Component {
public:
    Vec4 colour{1.0f};
    // Catches the pointer: hits stop at the topmost element that does.
    bool catchesPointer = true;

    float Alpha() const { return colour.a; }
    void SetAlpha(float alpha) { colour.a = alpha; }
    // A colour multiplier a control sets for its pressed or disabled look,
    // kept apart from `colour`, which game code sets and animates.
    Vec4 Tint() const { return m_tint; }
    void SetTint(Vec4 tint) { m_tint = tint; }
    // The colour as drawn before inherited opacity: colour times tint.
    Vec4 DrawColour() const { return colour * m_tint; }
    // The opacity the element shows with: its alpha times the alpha of every
    // canvas group above it (and on its own object).
    float EffectiveAlpha() const;

    UIElement* Rect() const;

    // Adds the element's quads; `rect` is its rectangle in its local frame.
    virtual void Build(UIDrawList& list, const UIDrawContext& context, const UIRect& rect) = 0;

private:
    Vec4 m_tint{1.0f};
};

}  // namespace engine
