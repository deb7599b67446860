#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the eased
// progress used to interpolate its value. 0 maps to exactly 0 and 1 to
// exactly 1; in between, the back and elastic curves overshoot [0, 1].
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The easing of a tween that sets none.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for linear progress `t` (clamped to [0, 1]).
float EaseProgress(Ease ease, float t);

}  // namespace engine
