#pragma once
// Keeps a run that steps fixed frames (a window run being recorded, so that
// its replay runs the same frames) in step with the clock: each shown frame
// asks how many fixed frames the real time since the last one is worth, and
// runs that many, drawing only the last. On a slow display the game thus
// runs at its true speed, a few frames per picture, instead of in slow
// motion; on a fast one a picture may be worth no frame yet.
//
// Frames are counted to the nearest whole, so the time owed stays within
// half a frame either way and adds up to the clock over a run. A stall
// longer than MAX_FRAMES frames (a dragged window, a debugger) is let go,
// as the engine's cap on a frame's time step does.
class FramePacer {
public:
    static constexpr int MAX_FRAMES = 20;  // a third of a second at 60 frames a second

    explicit FramePacer(float frameTime) : m_frameTime(frameTime) {}

    // Fixed frames to run for `realSeconds` more of the clock, 0 to MAX_FRAMES.
    int Frames(float realSeconds);
    // Seconds of the clock until the next frame is worth running (0 if one is).
    float UntilNextFrame() const;

private:
    float m_frameTime;
    double m_owed = 0.0;  // clock seconds not yet run as frames, within half a frame
};
