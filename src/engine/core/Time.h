#pragma once
// Game time of the running engine. Scaled time follows the time scale (0
// freezes physics, scaled waits and scaled tweens); unscaled time always runs.
// Inside a physics step DeltaTime() is the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Real seconds since the previous frame was shown, for frame-rate figures
    // only (nothing the game decides may read it). Equal to the unscaled step
    // unless the run steps fixed frames: then it is the clock's time, given
    // to the frame that is drawn, and 0 in frames run to catch up.
    static float RealDeltaTime();
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    // Scaled seconds since the engine started.
    static float TimeSinceStart();
    static float UnscaledTime();
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static bool InPhysicsStep();
};

// The state behind Time, owned by the engine.
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float realDeltaTime = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    float timeScale = 1.0f;
    float fixedAccumulator = 0.0f;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace engine
