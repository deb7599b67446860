/*
 * Feeds made-up frame times to the AutoQuality governor and checks the quality, render scale and
 * density cap it leaves in RenderSettings. No frame is drawn and no clock is read, so the results
 * depend on the numbers alone. The governor judges frames in windows and leaves out those right
 * after a change, so the tests alternate a settling frame with whole windows and compare the
 * outcome with a rung of the ladder. Both classes keep static state that outlives a test, which is
 * why each test that changes it puts it back. The last test covers the pixel budget without the
 * governor.
 */
#include "engine/render/AutoQuality.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::test {
namespace {

// The frames of one judged window of frames that each take `seconds`.
int WindowFrames(float seconds) {
    // A small amount is taken off before rounding up, so a quotient of 20.00001 caused by float
    // division gives 20 frames and not 21. For long frames the minimum frame count decides
    // instead.
    const int byTime = static_cast<int>(std::ceil(AutoQuality::WINDOW_SECONDS / seconds - 1e-4f));
    return std::max(AutoQuality::MIN_WINDOW_FRAMES, byTime);
}

// All the frames go in without a settling pause. If a change happens part way, the next frames are
// partly ignored, so callers that need exact window counts call Settle after each change.
void Windows(int windows, float seconds) {
    for (int i = 0; i < windows * WindowFrames(seconds); ++i) AutoQuality::FrameDrawn(seconds);
}

// The frames right after a change, left out whatever they cost.
void Settle() { AutoQuality::FrameDrawn(AutoQuality::SETTLE_SECONDS); }

QualityRung Current() {
    return {RenderSettings::QualityLevel(), RenderSettings::RenderScale(), RenderSettings::DensityCap()};
}

void ExpectRung(const QualityRung& expected, const char* why) {
    EXPECT_EQ(RenderSettings::QualityLevel(), expected.quality) << why;
    EXPECT_FLOAT_EQ(RenderSettings::RenderScale(), expected.renderScale) << why;
    EXPECT_FLOAT_EQ(RenderSettings::DensityCap(), expected.densityCap) << why;
}

// Starts the governor at quality 4, full scale, on a 33 ms budget, past
// its first guess (a first window within the budget).
class AutoQualityTest : public ::testing::Test {
protected:
    // Quality and scale are set before the governor is switched on, so it starts from the same
    // rung that Ladder(4, 1.0f) has at index 0. The closing window at 30 ms is within the 33 ms
    // budget: it uses up the first guess without moving off that rung.
    void SetUp() override {
        RenderSettings::SetQualityLevel(4);
        RenderSettings::SetRenderScale(1.0f);
        AutoQuality::SetTargetFps(30);
        AutoQuality::SetEnabled(true);
        ladder = AutoQuality::Ladder(4, 1.0f);
        Settle();
        Windows(1, 0.030f);
    }
    // Switching off comes first, because it puts back the governor's starting rung and would
    // otherwise overwrite the defaults set after it.
    void TearDown() override {
        AutoQuality::SetEnabled(false);
        RenderSettings::SetQualityLevel(RenderSettings::DEFAULT_QUALITY);
        RenderSettings::SetRenderScale(1.0f);
    }
    // The rungs expected from the fixture's start, dearest first.
    std::vector<QualityRung> ladder;
};

TEST(AutoQualityLadderTest, EachRungIsCheaperThanTheLastAndNoneDearerThanTheStart) {
    const struct {
        int quality;
        float scale;
    } starts[] = {{5, 1.0f}, {4, 1.0f}, {2, 0.8f}, {0, 1.0f}, {0, 0.5f}};
    // The starts include the lowest quality at half scale, where quality and scale have nothing
    // left to give and the density cap alone can make the floor cheaper.
    for (const auto& start : starts) {
        const std::vector<QualityRung> rungs = AutoQuality::Ladder(start.quality, start.scale);
        ASSERT_FALSE(rungs.empty());
        EXPECT_EQ(rungs.front().quality, start.quality);
        EXPECT_FLOAT_EQ(rungs.front().renderScale, start.scale);
        for (std::size_t i = 1; i < rungs.size(); ++i) {
            const QualityRung &up = rungs[i - 1], &down = rungs[i];
            EXPECT_LE(down.quality, up.quality) << "from q" << start.quality << " rung " << i;
            EXPECT_LE(down.renderScale, up.renderScale) << "from q" << start.quality << " rung " << i;
            const bool capped = down.densityCap > 0.0f && up.densityCap == 0.0f;
            // The two checks above forbid a rise; this one demands that something really falls. A
            // density cap of 0 means no cap, so going from 0 to a positive value counts as
            // cheaper.
            EXPECT_TRUE(down.quality < up.quality || down.renderScale < up.renderScale || capped) << "rung " << i;
            EXPECT_EQ(down.densityCap > 0.0f, i + 1 == rungs.size()) << "only the floor caps the density";
        }
        EXPECT_EQ(rungs.back().quality, 0) << "the floor is the lowest quality";
        EXPECT_FLOAT_EQ(rungs.back().renderScale, 0.5f) << "at half scale";
        EXPECT_FLOAT_EQ(rungs.back().densityCap, 2.0f) << "at density 2";
    }
    const std::vector<QualityRung> fromDefault = AutoQuality::Ladder(4, 1.0f);
    bool scaledWithQuality = false;
    for (const QualityRung& r : fromDefault) scaledWithQuality |= r.renderScale < 1.0f && r.quality >= 2;
    EXPECT_TRUE(scaledWithQuality) << "the scale comes down before the quality is all gone";
}

TEST_F(AutoQualityTest, StepsDownARungPerSlowWindowAndUpAfterFastOnesNeverAboveItsStart) {
    ASSERT_GE(ladder.size(), 4u);
    Windows(1, 0.050f);
    ExpectRung(ladder[1], "one slow window: one rung down");
    Settle();
    Windows(1, 0.050f);
    ExpectRung(ladder[2], "slow again: the next rung");
    Settle();

    Windows(3, 0.030f);
    ExpectRung(ladder[2], "within the band, and the settling frames did not count");
    // One window short of the number needed, so the single window after it shows the exact point
    // at which the governor climbs.
    Windows(AutoQuality::UP_WINDOWS - 1, 0.010f);
    ExpectRung(ladder[2], "fast, but not for long enough yet");
    Windows(1, 0.010f);
    ExpectRung(ladder[1], "fast for long enough: one rung up");
    // Far more fast windows than the remaining rung needs, settling frames included, so any climb
    // past the start would show.
    Windows(40, 0.010f);
    ExpectRung(ladder[0], "never above the rung it started from");
    EXPECT_NEAR(AutoQuality::MeanFrameTime(), 0.010f, 1e-6f);

    // 200 ms is six times the budget, and two windows per rung leave room for the frames lost to
    // settling on the way down.
    Windows(static_cast<int>(ladder.size()) * 2, 0.200f);
    ExpectRung(ladder.back(), "very slow frames: down to the floor, and no further");
    EXPECT_FLOAT_EQ(RenderSettings::DensityCap(), 2.0f) << "the floor caps the density";
    AutoQuality::SetEnabled(false);
    EXPECT_FLOAT_EQ(RenderSettings::DensityCap(), 0.0f) << "off: the screen's own density again";
}

TEST_F(AutoQualityTest, ARungThatFailsAtOnceIsRetriedEverMoreRarely) {
    Windows(1, 0.050f);  // down to rung 1
    Settle();
    // Rung 0 costs 50 ms, rung 1 10 ms: count the fast windows before each try.
    std::vector<int> waits;
    int fast = 0;
    // Each pass either feeds one fast window or, once the top rung is reached, notes how many it
    // took and fails that rung with a slow window. The limit of 400 ends the loop if the governor
    // stops climbing, and the size check after it then reports that.
    for (int i = 0; i < 400 && waits.size() < 5; ++i) {
        const bool onTop = Current().quality == ladder[0].quality && Current().renderScale == ladder[0].renderScale;
        if (onTop) {
            waits.push_back(fast);
            fast = 0;
            Settle();
            Windows(1, 0.050f);  // too slow: straight back down
            Settle();
            continue;
        }
        Windows(1, 0.010f);
        ++fast;
    }
    ASSERT_EQ(waits.size(), 5u);
    // The wait doubles with each failed try, one, two and then four times UP_WINDOWS, until it
    // reaches its ceiling.
    EXPECT_EQ(waits[0], AutoQuality::UP_WINDOWS);
    EXPECT_EQ(waits[1], AutoQuality::UP_WINDOWS * 2);
    EXPECT_EQ(waits[2], AutoQuality::UP_WINDOWS * 4);
    EXPECT_EQ(waits[4], AutoQuality::MAX_UP_WINDOWS) << "the wait stops growing";
}

TEST_F(AutoQualityTest, ARungThatHoldsBringsBackTheUsualWaitAndSwitchingOffRestoresTheStart) {
    Windows(1, 0.050f);  // rung 1
    Settle();
    Windows(AutoQuality::UP_WINDOWS, 0.010f);  // up to rung 0
    Settle();
    Windows(1, 0.050f);  // which fails at once: back to rung 1, a longer wait
    Settle();
    Windows(1, 0.050f);  // slow on rung 1 too: rung 2
    Settle();
    // The failed try doubled the wait, so this many fast windows is half of what is needed and the
    // same again completes it.
    Windows(AutoQuality::UP_WINDOWS, 0.010f);
    ExpectRung(ladder[2], "the wait grew");
    Windows(AutoQuality::UP_WINDOWS, 0.010f);
    ExpectRung(ladder[1], "up after the longer wait");
    Settle();
    // A window that neither fails nor is fast shows that the rung holds, which brings the wait
    // back to a single UP_WINDOWS.
    Windows(1, 0.030f);  // holds within the band
    Windows(AutoQuality::UP_WINDOWS, 0.010f);
    ExpectRung(ladder[0], "a rung that held asks the usual wait for the next");

    Settle();
    Windows(1, 0.100f);
    ExpectRung(ladder[2], "three times the budget: two rungs at once");
    AutoQuality::SetEnabled(false);
    ExpectRung(ladder[0], "off: back where it started");
    Windows(3, 0.100f);
    ExpectRung(ladder[0], "off: nothing moves");
}

TEST_F(AutoQualityTest, SlowFramesStepDownWithinAboutASecondWhateverTheFrameRate) {
    for (const float frame : {0.040f, 0.120f, 0.340f}) {
        AutoQuality::SetEnabled(false);
        AutoQuality::SetEnabled(true);
        Settle();
        Windows(1, 0.020f);  // past the first guess
        float spent = 0.0f;
        // Stops at the first move away from the top rung; the 10 s limit keeps a governor that
        // does not react from looping forever.
        while (RenderSettings::QualityLevel() == ladder[0].quality &&
               RenderSettings::RenderScale() == ladder[0].renderScale && spent < 10.0f) {
            AutoQuality::FrameDrawn(frame);
            spent += frame;
        }
        // At 340 ms the limit allows three frames (1.02 s) but not four, at 120 ms eight (0.96 s),
        // and at 40 ms twenty-six (1.04 s). The window has to work by time for short frames and by
        // a small frame count for long ones.
        EXPECT_LE(spent, 1.05f) << frame * 1000.0f << " ms frames";
    }
}

TEST_F(AutoQualityTest, AFirstSlowWindowGuessesTheRungThatFitsAndLaterOnesStepOneAtATime) {
    const struct {
        float frame;       // the first window's frame time, on a 33 ms budget
        std::size_t rung;  // where the guess lands (the cost model's pick)
    } cases[] = {
        {0.040f, 1},  // a little slow: (4, 0.85) at 72% of the cost fits
        {0.100f, 6},  // three times the budget: (1, 0.5) at 9% of the cost
        {0.340f, 8},  // a slideshow: the floor, density capped
    };
    for (const auto& c : cases) {
        // Switching off returns to rung 0, and switching on again arms the first guess anew, so
        // each case starts from the same place.
        AutoQuality::SetEnabled(false);
        AutoQuality::SetEnabled(true);
        Settle();
        Windows(1, c.frame);
        ASSERT_LT(c.rung, ladder.size());
        ExpectRung(ladder[c.rung], "the first guess");
    }
    AutoQuality::SetEnabled(false);
    AutoQuality::SetEnabled(true);
    Settle();
    Windows(1, 0.040f);
    ExpectRung(ladder[1], "guessed");
    Settle();
    // At 60 ms the first window would have been free to jump; now the guess is spent, and the
    // governor moves a single rung from where it landed.
    Windows(1, 0.060f);
    ExpectRung(ladder[2], "after the guess, a slow window is one rung");
}

TEST(RenderSettingsSceneScaleTest, AScreenAboveThePixelBudgetDrawsItsSceneNearTheBudget) {
    const int before = RenderSettings::PixelBudget();
    RenderSettings::SetRenderScale(1.0f);
    RenderSettings::SetPixelBudget(RenderSettings::PHONE_PIXEL_BUDGET);
    const struct {
        int width, height;
    } screens[] = {{1170, 2532}, {720, 1280}, {1080, 2340}};
    for (const auto& s : screens) {
        const float scale = RenderSettings::SceneScale(s.width, s.height);
        // The scale applies to both sides, so the pixel count goes with its square. A 720 x 1280
        // screen gets 0.75, which is 540 x 960, or 518,400 pixels.
        EXPECT_NEAR(scale * scale * s.width * s.height, RenderSettings::PHONE_PIXEL_BUDGET, 1.0f) << s.width;
    }
    EXPECT_FLOAT_EQ(RenderSettings::SceneScale(540, 960), 1.0f) << "at the budget: full scale";
    // 360 x 640 has fewer pixels than the budget, and without the upper limit the scale would come
    // out at 1.5.
    EXPECT_FLOAT_EQ(RenderSettings::SceneScale(360, 640), 1.0f) << "below it: never above full scale";
    RenderSettings::SetRenderScale(0.5f);
    // 1080 x 1920 has four times the budget's pixels, so the budget alone gives 0.5, and the
    // render scale halves that again.
    EXPECT_FLOAT_EQ(RenderSettings::SceneScale(1080, 1920), 0.25f) << "the render scale applies on top";
    RenderSettings::SetPixelBudget(0);
    EXPECT_FLOAT_EQ(RenderSettings::SceneScale(1170, 2532), 0.5f) << "no budget: the render scale alone";
    RenderSettings::SetRenderScale(1.0f);
    // The saved budget goes back last, since the setting is shared by whatever test runs next.
    RenderSettings::SetPixelBudget(before);
}

}  // namespace
}  // namespace engine::test
