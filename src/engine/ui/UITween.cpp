/*
 * Builds tweens that drive one UI value each. Every function pairs a getter, which supplies the
 * component's present value, with a setter that receives the interpolated ones, and hands both to
 * Tween::To with the end value and duration. SetTarget then ties the tween to the component whose
 * pointer the two lambdas hold.
 */
#include "engine/ui/UITween.h"

#include "engine/ui/UIGroup.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

Tween UITween::Fill(UIImage& image, float end, float duration) {
    // The lambdas keep this raw pointer after the function returns and run later, so the SetTarget
    // call below is needed to stop the tween from outliving the image. The same holds for each
    // function here.
    UIImage* i = &image;
    return Tween::To<float>([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration)
        .SetTarget(i);
}

Tween UITween::Fade(UIGraphic& graphic, float end, float duration) {
    UIGraphic* g = &graphic;
    return Tween::To<float>([g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, end, duration).SetTarget(g);
}

Tween UITween::Fade(UIGroup& group, float end, float duration) {
    UIGroup* g = &group;
    return Tween::To<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, end, duration).SetTarget(g);
}

// All four components move together, alpha included; to change only the red, green and blue, pass
// the current alpha in `end`.
Tween UITween::Colour(UIGraphic& graphic, const Vec4& end, float duration) {
    UIGraphic* g = &graphic;
    return Tween::To<Vec4>([g] { return g->colour; }, [g](const Vec4& c) { g->colour = c; }, end, duration)
        .SetTarget(g);
}

Tween UITween::AnchorMove(UIElement& rect, const Vec2& end, float duration) {
    UIElement* r = &rect;
    return Tween::To<Vec2>([r] { return r->AnchoredPosition(); }, [r](const Vec2& p) { r->SetAnchoredPosition(p); },
                           end, duration)
        .SetTarget(r);
}

// Reads and writes x alone, so it can run beside AnchorMoveY with its own ease and duration.
// AnchorMove writes both axes and would compete with either of them.
Tween UITween::AnchorMoveX(UIElement& rect, float end, float duration) {
    UIElement* r = &rect;
    return Tween::To<float>([r] { return r->AnchoredPosition().x; }, [r](float x) { r->SetAnchoredX(x); }, end,
                            duration)
        .SetTarget(r);
}

Tween UITween::AnchorMoveY(UIElement& rect, float end, float duration) {
    UIElement* r = &rect;
    return Tween::To<float>([r] { return r->AnchoredPosition().y; }, [r](float y) { r->SetAnchoredY(y); }, end,
                            duration)
        .SetTarget(r);
}

Tween UITween::Size(UIElement& rect, const Vec2& end, float duration) {
    UIElement* r = &rect;
    return Tween::To<Vec2>([r] { return r->Size(); }, [r](const Vec2& s) { r->SetSize(s); }, end, duration)
        .SetTarget(r);
}

Tween UITween::Scroll(UIScrollView& view, const Vec2& normalized, float duration) {
    UIScrollView* v = &view;
    return Tween::To<Vec2>([v] { return v->NormalizedPosition(); },
                           [v](const Vec2& n) { v->SetNormalizedPosition(n); }, normalized, duration)
        .SetTarget(v);
}

// Leaves the vertical position to whatever else drives it, unlike Scroll, which sets both axes at
// every step.
Tween UITween::ScrollHorizontal(UIScrollView& view, float normalized, float duration) {
    UIScrollView* v = &view;
    return Tween::To<float>([v] { return v->HorizontalNormalizedPosition(); },
                            [v](float x) { v->SetHorizontalNormalizedPosition(x); }, normalized, duration)
        .SetTarget(v);
}

}  // namespace engine
