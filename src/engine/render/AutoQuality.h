#pragma once
// Holds a frame rate by stepping the quality level (RenderSettings) down when
// frames are slow and back up when they are fast, with hysteresis so that it
// does not flip between two levels.
//
// The render module feeds it each drawn frame's real duration. Frame times
// are averaged over a window of WINDOW frames; after a window whose mean is
// above the budget (1 / target fps) by more than SLOW_MARGIN the level goes
// down one step; after UP_WINDOWS windows in a row below the budget by
// FAST_MARGIN it goes up one step, never above the level it started from.
// A change is followed by one window that is not judged (the new level's
// first frames include uploads).
//
// Settings code switches it on for the "auto" choice and off (with a fixed
// level) otherwise:
//   AutoQuality::SetEnabled(true);                      // "auto"
//   AutoQuality::SetEnabled(false); RenderSettings::SetQualityLevel(n);
namespace engine {

class AutoQuality {
public:
    static constexpr int WINDOW = 30;
    static constexpr int UP_WINDOWS = 4;
    static constexpr float SLOW_MARGIN = 1.15f;  // mean above budget x this: step down
    static constexpr float FAST_MARGIN = 0.70f;  // mean below budget x this: may step up
    static constexpr int DEFAULT_TARGET_FPS = 60;
    static constexpr int SOFTWARE_TARGET_FPS = 30;

    // Off by default. Switching on starts from the current quality level,
    // which is also the highest it will return to.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Frames per second to hold (clamped to 10..240).
    static void SetTargetFps(int fps);
    static int TargetFps();

    // One drawn frame of `seconds` real time; may change the quality level.
    static void FrameDrawn(float seconds);
    // The mean frame time of the last full window, in seconds (0 before one).
    static float MeanFrameTime();
};

}  // namespace engine
