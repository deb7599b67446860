#pragma once
// A part of the engine (physics, rendering, audio, tweens, input) that plugs
// into the frame loop. Hooks are called in this order each frame:
//   SampleInput            step 1, before anything else of the frame
//   StepPhysics(dt)        step 3, once per fixed step, after every
//                          component's OnPhysicsStep; advances the world and
//                          delivers contact and trigger callbacks
//   AdvanceTweens(dt, u)   step 6, scaled and unscaled frame time
//   Render                 step 8, before routines waiting for the frame end
//   EndOfFrame             step 8, after those routines
// OnObjectDestroyed/OnComponentDestroyed run during deferred destruction (step
// 9), after the objects' OnDestroy callbacks and before they are freed.
namespace engine {

class GameObject;
class Component;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void SampleInput() {}
    virtual void StepPhysics(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void AdvanceTweens(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void OnObjectDestroyed(GameObject& object) { (void)object; }
    virtual void OnComponentDestroyed(Component& component) { (void)component; }
};

}  // namespace engine
