#include "engine/render/AutoQuality.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

void Frames(int windows, float seconds) {
    for (int i = 0; i < windows * AutoQuality::WINDOW; ++i) AutoQuality::FrameDrawn(seconds);
}

TEST(AutoQualityTest, StepsDownWhenSlowUpWhenFastWithHysteresisAndNeverAboveItsStart) {
    RenderSettings::SetQualityLevel(4);
    AutoQuality::SetTargetFps(30);  // a 33 ms budget
    AutoQuality::SetEnabled(true);

    Frames(1, 0.050f);
    EXPECT_EQ(RenderSettings::QualityLevel(), 3);
    Frames(1, 0.050f);  // the window after a change is not judged
    EXPECT_EQ(RenderSettings::QualityLevel(), 3);
    Frames(1, 0.050f);
    EXPECT_EQ(RenderSettings::QualityLevel(), 2);

    Frames(1, 0.030f);  // the settling window, then within the band: stays
    Frames(3, 0.030f);
    EXPECT_EQ(RenderSettings::QualityLevel(), 2);
    Frames(AutoQuality::UP_WINDOWS - 1, 0.010f);  // fast, but not for long enough yet
    EXPECT_EQ(RenderSettings::QualityLevel(), 2);
    Frames(1, 0.010f);
    EXPECT_EQ(RenderSettings::QualityLevel(), 3);
    Frames(20, 0.010f);
    EXPECT_EQ(RenderSettings::QualityLevel(), 4) << "never above the level it started from";
    EXPECT_NEAR(AutoQuality::MeanFrameTime(), 0.010f, 1e-6f);

    AutoQuality::SetEnabled(false);
    Frames(3, 0.100f);
    EXPECT_EQ(RenderSettings::QualityLevel(), 4) << "off: the level stays where settings put it";
}

}  // namespace
}  // namespace engine::test
