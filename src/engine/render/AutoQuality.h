#pragma once
// Holds a frame rate by stepping the quality level and the render scale
// (RenderSettings) down when frames are slow and back up when they are fast,
// with hysteresis so that it does not flip between two steps.
//
// The steps form one ladder of (quality, render scale) rungs, dearest first
// (see AutoQuality.cpp), each no dearer than the one above it. The governor starts on the
// rung of the quality and scale it was switched on at (which is also the
// highest it returns to). Below the lowest quality at the lowest scale, a
// last rung caps the window's pixel density (where the platform can: the
// browser), for high-density screens where drawing the interface and
// stretching the scene at full density cost more than the scene itself.
//
// It judges time, not a count of frames, so a slow device is answered as
// quickly as a fast one. The render module feeds it each drawn frame's real
// duration; frames are gathered into windows of at least WINDOW_SECONDS and
// MIN_WINDOW_FRAMES frames (at 3 frames per second a window is one second,
// at 60 it is half a second). A window's mean frame time is judged against
// the budget (1 / target fps):
//   - the first window after switching on makes a first guess: if it is
//     slow, the governor goes straight to the dearest rung that its cost
//     model (quality cost x scale squared, with a FIXED_SHARE of the frame
//     that no rung changes) expects within budget;
//   - later, a window above the budget by more than SLOW_MARGIN goes down one
//     rung (two when above it by FAR_MARGIN);
//   - after enough windows in a row below the budget by FAST_MARGIN it goes
//     up one rung. Enough is UP_WINDOWS at first; a step up that proves too
//     slow at once (its first judged window steps back down) doubles it, up
//     to MAX_UP_WINDOWS, so a rung just out of reach is retried ever more
//     rarely instead of stuttering every few seconds; a step up that holds
//     brings it back to UP_WINDOWS.
// After a change, the frames of the next SETTLE_SECONDS (at least one frame)
// are not counted: they include new render targets and uploads.
//
// Settings code switches it on for the "auto" choice and off (with a fixed
// level) otherwise:
//   AutoQuality::SetEnabled(true);                      // "auto"
//   AutoQuality::SetEnabled(false); RenderSettings::SetQualityLevel(n);
// Switching off puts the quality and the scale back where it started them.
// With the quality or the scale pinned by the environment it judges nothing.
#include <vector>

namespace engine {

struct QualityRung {
    int quality;
    float renderScale;
    float densityCap = 0.0f;  // RenderSettings::DensityCap: 0 is the screen's own
};

class AutoQuality {
public:
    static constexpr float WINDOW_SECONDS = 0.5f;
    static constexpr int MIN_WINDOW_FRAMES = 3;
    static constexpr float SETTLE_SECONDS = 0.1f;
    static constexpr int UP_WINDOWS = 4;
    static constexpr int MAX_UP_WINDOWS = 32;
    static constexpr float SLOW_MARGIN = 1.15f;  // mean above budget x this: step down
    static constexpr float FAR_MARGIN = 2.0f;    // mean above budget x this: two rungs down
    static constexpr float FAST_MARGIN = 0.70f;  // mean below budget x this: may step up
    static constexpr float FIXED_SHARE = 0.2f;   // of a frame's time, the first guess's cost model
    static constexpr int DEFAULT_TARGET_FPS = 60;
    static constexpr int SOFTWARE_TARGET_FPS = 30;

    // Off by default. Switching on starts from the current quality level and
    // render scale, which are also the highest it will return to.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Frames per second to hold (clamped to 10..240).
    static void SetTargetFps(int fps);
    static int TargetFps();

    // One drawn frame of `seconds` real time; may change the quality level
    // and the render scale.
    static void FrameDrawn(float seconds);
    // The mean frame time of the last full window, in seconds (0 before one).
    static float MeanFrameTime();

    // The rungs below a start of `quality` at `renderScale`, that start first:
    // the ladder's rungs no dearer than it in either respect.
    static std::vector<QualityRung> Ladder(int quality, float renderScale);
    // The first guess's idea of what a rung costs, relative to others: the
    // quality level's cost times the scale squared (a density cap, which
    // saves what no rung above it can, is not counted: the guess lands on it
    // only when nothing else fits).
    static float Cost(const QualityRung& rung);
};

}  // namespace engine
