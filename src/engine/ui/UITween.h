#pragma once
// Tween shortcuts for UI values: fills, opacity, colours, anchored
// positions, sizes and scroll positions. Each is bound to its component, so
// it dies with it; settings (ease, delay, loops, unscaled time, callbacks)
// chain on the returned tween as usual:
//
//   UITween::Fill(*cover, 0.0f, 3.0f).SetEase(Ease::Linear);
//   UITween::Fade(*group, 1.0f, 0.5f).SetUnscaledTime();
#include "engine/tween/Tween.h"

namespace engine {

class UIGroup;
class UIElement;
class UIGraphic;
class UIImage;
class UIScrollView;

class UITween {
public:
    static Tween Fill(UIImage& image, float end, float duration);
    // The graphic's own alpha (its colour kept).
    static Tween Fade(UIGraphic& graphic, float end, float duration);
    // A whole subtree's opacity.
    static Tween Fade(UIGroup& group, float end, float duration);
    static Tween Colour(UIGraphic& graphic, const Vec4& end, float duration);
    static Tween AnchorMove(UIElement& rect, const Vec2& end, float duration);
    static Tween AnchorMoveX(UIElement& rect, float end, float duration);
    static Tween AnchorMoveY(UIElement& rect, float end, float duration);
    static Tween Size(UIElement& rect, const Vec2& end, float duration);
    static Tween Scroll(UIScrollView& view, const Vec2& normalized, float duration);
    static Tween ScrollHorizontal(UIScrollView& view, float normalized, float duration);
};

}  // namespace engine
