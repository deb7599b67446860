/*
 * Emits, moves and draws the particles of one emitter. Simulate first emits what the current cycle
 * owes, then ages and moves the whole list and drops the expired; Submit turns the survivors into
 * billboards without changing them. Particles keep moving after Stop as long as Simulate is
 * called.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A zero state would make xorshift return zero forever, so seed 0 becomes 1.
ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, std::uint32_t seed)
    : m_settings(settings), m_rng(seed ? seed : 1) {}

void ParticleEmitter::Play() {
    m_playing = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_burstDone = false;
}

void ParticleEmitter::Stop(bool clear) {
    m_playing = false;
    if (clear) m_particles.clear();
}

float ParticleEmitter::Random01() {
    // xorshift32: deterministic per emitter, independent of the game's random stream.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(m_rng >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleEmitter::RandomInCone(const Vec3& axis) {
    const Vec3 a = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
    // The helper must not be near parallel to the axis, or the cross product would vanish.
    const Vec3 helper = std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, a));
    const Vec3 v = glm::cross(a, u);
    const float cosMax = std::cos(glm::radians(std::clamp(m_settings.spreadAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly spreads directions evenly over the cone's solid angle instead of
    // crowding the axis: at 60 degrees cosMax is 0.5, and a draw of 0.5 gives 0.75, about 41
    // degrees.
    const float cosT = 1.0f - Random01() * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Random01() * 2.0f * math::PI;
    return a * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
}

Vec3 ParticleEmitter::RandomInSphere() {
    for (int tries = 0; tries < 16; ++tries) {
        const Vec3 p(Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f, Random01() * 2.0f - 1.0f);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return Vec3(0.0f);
}

void ParticleEmitter::Emit(int count, const Mat4& world) {
    const glm::mat3 rot(world);
    const Vec3 origin(world[3]);
    // Particles beyond the cap are dropped, not owed for later.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_settings.maxParticles; ++i) {
        Particle p;
        const Vec3 dir = RandomInCone(rot * m_settings.direction);
        const float speed = m_settings.speedMin + (m_settings.speedMax - m_settings.speedMin) * Random01();
        p.position = origin + RandomInSphere() * m_settings.spawnRadius;
        p.velocity = dir * speed;
        p.lifetime = m_settings.lifetimeMin + (m_settings.lifetimeMax - m_settings.lifetimeMin) * Random01();
        m_particles.push_back(p);
    }
}

void ParticleEmitter::Simulate(float dt, const Mat4& emitterWorld) {
    if (dt <= 0.0f) return;
    if (m_playing) {
        if (m_emission && !m_burstDone) {
            Emit(static_cast<int>(std::lround(static_cast<float>(m_settings.burst) * m_density)), emitterWorld);
        }
        // Set even with emission off, so switching it on mid-cycle releases no late burst.
        m_burstDone = true;
        const float active = std::min(dt, std::max(0.0f, m_settings.duration - m_time));
        if (m_emission && (m_settings.looping || active > 0.0f)) {
            // The fraction carries over: at 10 per second and steps of 0.25, 2.5 emits 2, then 0.5
            // + 2.5 emits 3.
            m_rateCarry += m_settings.rate * m_density * (m_settings.looping ? dt : active);
            const int n = static_cast<int>(m_rateCarry);
            m_rateCarry -= static_cast<float>(n);
            Emit(n, emitterWorld);
        }
        m_time += dt;
        if (m_settings.looping && m_time >= m_settings.duration && m_settings.duration > 0.0f) {
            // The overshoot is kept so cycles do not drift; the next burst comes with the next
            // call.
            m_time = std::fmod(m_time, m_settings.duration);
            m_burstDone = false;
        }
    }
    // Clamped at zero, since a large drag times dt would otherwise reverse the velocity.
    const float keep = std::max(0.0f, 1.0f - m_settings.drag * dt);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity = p.velocity * keep + m_settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (m_playing && !m_settings.looping && m_time >= m_settings.duration && m_particles.empty()) {
        m_playing = false;
    }
}

void ParticleEmitter::Submit(Renderer& renderer) const {
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
        Billboard b;
        b.position = p.position;
        b.size = m_settings.sizeStart + (m_settings.sizeEnd - m_settings.sizeStart) * t;
        b.colour = m_settings.colourStart + (m_settings.colourEnd - m_settings.colourStart) * t;
        b.stretch = p.velocity * m_settings.stretch;
        b.blend = m_settings.blend;
        renderer.DrawBillboard(b);
    }
}

}  // namespace engine
