/*
 * Pins the easing curves down in two ways: a table of known values run through one parameterised
 * test, and a sweep that holds curves to exact ends and a finite middle. Both call EaseProgress
 * with a curve and a progress value, so no engine or tween is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(EaseValues, MatchTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseValues,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f},
                                           EaseCase{Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
                                           EaseCase{Ease::InSine, 0.25f, 1.0f - std::cos(0.125f * 3.14159265f)},
                                           EaseCase{Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
                                           EaseCase{Ease::OutSine, 0.25f, std::sin(0.125f * 3.14159265f)},
                                           EaseCase{Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
                                           EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                                           EaseCase{Ease::InOutSine, 0.75f, 0.5f * (1.0f - std::cos(0.75f * 3.14159265f))},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                                           EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                                           // Out of range progress is clamped.
                                           EaseCase{Ease::OutSine, -1.0f, 0.0f},
                                           EaseCase{Ease::InSine, 2.0f, 1.0f}));

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad); }

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // The library's exponential curves end at 0.999 and its elastic ones jump
    // near the end; loops and completion rely on exact ends.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        // The sweep goes by number from 0 to InOutBounce, so a curve numbered after that one is
        // not covered until the loop's bound is moved.
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseProgress(ease, 0.0f), 0.0f) << "curve " << i;
        EXPECT_EQ(EaseProgress(ease, 1.0f), 1.0f) << "curve " << i;
        EXPECT_TRUE(std::isfinite(EaseProgress(ease, 0.5f))) << "curve " << i;
    }
    // Comparisons with NaN are false, so a plain range clamp can let it through; it has to count
    // as no progress.
    EXPECT_EQ(EaseProgress(Ease::OutQuad, std::nanf("")), 0.0f);
}
