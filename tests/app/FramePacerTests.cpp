#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// What a recorded window run runs for a clock of `fps` shown frames a second.
int FramesOver(float seconds, float fps) {
    FramePacer pacer(FRAME);
    int frames = 0;
    for (int shown = 0; shown < static_cast<int>(seconds * fps); ++shown) frames += pacer.Frames(1.0f / fps);
    return frames;
}

}  // namespace

// 20 s of the clock are 20 s of game time whether the window shows 18, 60
// or 144 pictures a second: a slow window no longer plays in slow motion.
TEST(FramePacer, GameTimeFollowsTheClockAtAnyFrameRate) {
    for (float fps : {5.0f, 17.8f, 59.5f, 60.0f, 144.0f}) {
        EXPECT_NEAR(FramesOver(20.0f, fps), 1200, 1) << fps << " pictures a second";
    }
}

TEST(FramePacer, ShowsWholeFramesAndLetsALongStallGo) {
    FramePacer pacer(FRAME);
    EXPECT_EQ(pacer.Frames(3.0f * FRAME), 3);
    EXPECT_EQ(pacer.Frames(0.2f * FRAME), 0);  // not worth a frame yet
    EXPECT_GT(pacer.UntilNextFrame(), 0.0f);
    EXPECT_EQ(pacer.Frames(0.4f * FRAME), 1);  // within half a frame: due
    EXPECT_EQ(pacer.Frames(5.0f), FramePacer::MAX_FRAMES);
    EXPECT_EQ(pacer.Frames(FRAME), 1) << "the stall's backlog was dropped";
    EXPECT_EQ(pacer.Frames(-1.0f), 0);
}
