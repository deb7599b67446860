/*
 * Answers questions about time from the current engine's TimeState, which is looked up at each
 * call and never kept here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().GetTimeState(); }
}  // namespace

float Time::DeltaTime() {
    const TimeState& s = State();
    return s.inPhysicsStep ? FIXED_DELTA_TIME : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::RealDeltaTime() { return State().realDeltaTime; }
float Time::TimeSinceStart() { return State().time; }
float Time::UnscaledTime() { return State().unscaledTime; }
std::int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
// A negative scale is stored as 0, so SetTimeScale(-0.5) freezes scaled time instead of running it
// backwards.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0.0f ? 0.0f : scale; }
bool Time::InPhysicsStep() { return State().inPhysicsStep; }

}  // namespace engine
