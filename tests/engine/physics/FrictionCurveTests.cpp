// The friction curve's shape: the points that define it, its rise, and the
// inverse the wheel uses to read its slip back.
#include <gtest/gtest.h>

#include "engine/physics/FrictionCurve.h"

namespace engine {
namespace {

TEST(FrictionCurve, PassesThroughItsDefiningPointsAndStaysFlatBeyond) {
    struct Case {
        FrictionCurve curve;
        float slip;
        float value;
    };
    const FrictionCurve fwd = FrictionCurve::Forward();
    const FrictionCurve side = FrictionCurve::Sideways();
    for (const Case& c : {Case{fwd, 0.0f, 0.0f}, Case{fwd, 0.4f, 1.0f}, Case{fwd, 0.8f, 0.5f}, Case{fwd, 5.0f, 0.5f},
                          Case{fwd, -0.4f, 1.0f}, Case{side, 0.2f, 1.0f}, Case{side, 0.5f, 0.75f},
                          Case{side, 1.5f, 0.75f}}) {
        EXPECT_NEAR(c.curve.Evaluate(c.slip), c.value, 1e-6f) << c.slip;
    }
}

TEST(FrictionCurve, RisesSteeplyFromZeroAndFallsBetweenExtremumAndAsymptote) {
    const FrictionCurve c = FrictionCurve::Forward();
    EXPECT_GT(c.Evaluate(0.01f), 0.04f);  // grip from the smallest slip, no dead zone
    float previous = 0.0f;
    for (float s = 0.02f; s <= 0.4f; s += 0.02f) {
        EXPECT_GT(c.Evaluate(s), previous) << s;
        previous = c.Evaluate(s);
    }
    for (float s = 0.42f; s <= 0.8f; s += 0.02f) {
        EXPECT_LT(c.Evaluate(s), previous + 1e-6f) << s;
        previous = c.Evaluate(s);
    }
    EXPECT_EQ(c.PeakValue(), 1.0f);
    EXPECT_EQ(c.PeakSlip(), 0.4f);
}

TEST(FrictionCurve, SlipForValueInvertsTheRisingPart) {
    const FrictionCurve c = FrictionCurve::Sideways();
    for (float s : {0.0f, 0.01f, 0.05f, 0.1f, 0.19f}) EXPECT_NEAR(c.SlipForValue(c.Evaluate(s)), s, 1e-4f) << s;
    EXPECT_EQ(c.SlipForValue(2.0f), c.PeakSlip());
    // A curve whose asymptote is its highest point peaks there.
    const FrictionCurve rising{0.2f, 0.5f, 0.6f, 0.9f, 1.0f};
    EXPECT_EQ(rising.PeakValue(), 0.9f);
    EXPECT_EQ(rising.PeakSlip(), 0.6f);
}

}  // namespace
}  // namespace engine
