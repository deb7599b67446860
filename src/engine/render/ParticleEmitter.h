#pragma once
// A CPU particle system: bursts and a steady rate, speed within a cone,
// gravity and drag, size and colour over life. Particles live in world space,
// so a moving emitter leaves a trail. Drawn as camera-facing billboards,
// optionally stretched along their velocity (sparks).
//
// Playing: from Play() until the duration has run out and the last particle
// has died (or forever when looping), or until Stop(). Emission can be
// switched off while playing: the system then plays on but emits nothing.
#include "engine/render/Material.h"

#include <cstdint>
#include <vector>

namespace engine {

class Renderer;

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    float rate = 0.0f;      // particles per second during a cycle
    int burst = 0;          // particles at the start of each cycle
    int maxParticles = 256;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 3.0f;
    Vec3 direction{0, 1, 0};  // in the emitter's space
    float spreadAngle = 30.0f;  // half angle of the emission cone, degrees
    float spawnRadius = 0.0f;   // particles start within this sphere
    Vec3 gravity{0, -9.81f, 0};
    float drag = 0.0f;          // fraction of speed lost per second
    float sizeStart = 0.2f, sizeEnd = 0.0f;
    Vec4 colourStart{1.0f}, colourEnd{1.0f, 1.0f, 1.0f, 0.0f};
    BlendMode blend = BlendMode::Additive;
    float stretch = 0.0f;  // seconds of velocity a particle is stretched along (0: round)
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleSettings& settings = {}, std::uint32_t seed = 1);

    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }

    void Play();
    // Stops emitting; with `clear` the living particles vanish too.
    void Stop(bool clear = false);
    bool IsPlaying() const { return m_playing; }
    void SetEmission(bool on) { m_emission = on; }
    bool EmissionEnabled() const { return m_emission; }
    // Scales how many particles are emitted (quality levels thin them out).
    void SetDensity(float density) { m_density = density; }

    // Advances by dt with the emitter placed at `emitterWorld`.
    void Simulate(float dt, const Mat4& emitterWorld);
    const std::vector<Particle>& Particles() const { return m_particles; }
    void Submit(Renderer& renderer) const;

private:
    void Emit(int count, const Mat4& emitterWorld);
    float Random01();
    Vec3 RandomInCone(const Vec3& axis);
    Vec3 RandomInSphere();

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    std::uint32_t m_rng;
    float m_time = 0.0f;       // into the current cycle
    float m_rateCarry = 0.0f;  // fractional particles owed by the rate
    float m_density = 1.0f;
    bool m_playing = false;
    bool m_emission = true;
    bool m_burstDone = false;
};

}  // namespace engine
