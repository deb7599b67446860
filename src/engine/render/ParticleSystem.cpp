#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

// Each system gets its own random stream, in creation order, so clones of
// one spark template do not throw identical sprays and runs repeat exactly.
std::uint32_t NextSeed() {
    static std::uint32_t next = 0x9e3779b9u;
    next = next * 1664525u + 1013904223u;
    return next | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf<ParticleSystem>(other), playOnStart(other.playOnStart), m_emitter(other.m_emitter.Settings()) {
    m_emitter.SetEmission(other.m_emitter.EmissionEnabled());
}

void ParticleSystem::OnCreate() {
    m_emitter = ParticleEmitter(m_emitter.Settings(), NextSeed());
    if (playOnStart) m_emitter.Play();
}

void ParticleSystem::OnEnable() {
    if (RenderModule* m = RenderModule::Find()) m->Register(this);
}

void ParticleSystem::OnDisable() {
    if (RenderModule* m = RenderModule::Find()) m->Unregister(this);
}

void ParticleSystem::OnUpdate() { m_emitter.Simulate(Time::DeltaTime(), GetTransform().LocalToWorldMatrix()); }

}  // namespace engine
