#pragma once
// A particle effect on a scene object (contact sparks, smoke, pick-up
// bursts). It simulates in scaled time during the frame step, so a paused
// race freezes its effects, and emits from its object's current pose.
#include "engine/core/Component.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& settings) : m_emitter(settings) {}
    ParticleSystem(const ParticleSystem& other);

    bool playOnStart = true;  // starts playing when created in the scene

    ParticleSettings& Settings() { return m_emitter.Settings(); }
    void Play() { m_emitter.Play(); }
    void Stop(bool clear = false) { m_emitter.Stop(clear); }
    bool IsPlaying() const { return m_emitter.IsPlaying(); }
    void SetEmission(bool on) { m_emitter.SetEmission(on); }
    bool EmissionEnabled() const { return m_emitter.EmissionEnabled(); }
    int ParticleCount() const { return static_cast<int>(m_emitter.Particles().size()); }
    const ParticleEmitter& Emitter() const { return m_emitter; }
    ParticleEmitter& Emitter() { return m_emitter; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    ParticleEmitter m_emitter;
};

}  // namespace engine
