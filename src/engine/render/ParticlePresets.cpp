/*
 * Builds three fixed particle effects as plain settings values. Each function starts from a
 * default ParticleSettings and overrides part of it, so a field not set here keeps the default
 * from that struct, and the caller gets its own copy to change.
 */
#include "engine/render/ParticlePresets.h"

namespace engine {

ParticleSettings ParticlePresets::ContactSparks() {
    ParticleSettings s;
    s.duration = 0.35f;
    s.burst = 24;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.45f;
    s.speedMin = 3.0f;
    s.speedMax = 7.0f;
    s.direction = Vec3(0, 1, 0);
    s.spreadAngle = 70.0f;
    s.gravity = Vec3(0, -14.0f, 0);
    s.sizeStart = 0.1f;
    s.sizeEnd = 0.03f;
    s.stretch = 0.035f;
    s.colourStart = Vec4(1.0f, 0.9f, 0.5f, 1.0f);
    s.colourEnd = Vec4(1.0f, 0.35f, 0.05f, 0.0f);
    s.blend = BlendMode::Additive;
    return s;
}

// Unlike the two bursts, this one loops and emits by rate, with maxParticles as its cap.
ParticleSettings ParticlePresets::Smoke() {
    ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    s.rate = 14.0f;
    s.maxParticles = 64;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.0f;
    s.speedMin = 0.6f;
    s.speedMax = 1.4f;
    s.spreadAngle = 20.0f;
    s.spawnRadius = 0.2f;
    // Positive y, against the negative pull on the sparks, so the plume speeds upwards while drag
    // slows it.
    s.gravity = Vec3(0, 0.6f, 0);
    s.drag = 0.6f;
    s.sizeStart = 0.5f;
    s.sizeEnd = 1.6f;
    s.colourStart = Vec4(0.32f, 0.32f, 0.34f, 0.55f);
    s.colourEnd = Vec4(0.55f, 0.55f, 0.58f, 0.0f);
    s.blend = BlendMode::Alpha;
    return s;
}

ParticleSettings ParticlePresets::PickupBurst() {
    ParticleSettings s;
    s.duration = 0.4f;
    s.burst = 30;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 2.0f;
    s.speedMax = 4.5f;
    s.spreadAngle = 180.0f;
    s.gravity = Vec3(0, -2.0f, 0);
    s.drag = 2.0f;
    s.sizeStart = 0.22f;
    // Shrinks to nothing while alpha also reaches 0, so no particle pops out of view.
    s.sizeEnd = 0.0f;
    s.colourStart = Vec4(0.5f, 1.0f, 1.0f, 1.0f);
    s.colourEnd = Vec4(0.2f, 0.5f, 1.0f, 0.0f);
    s.blend = BlendMode::Additive;
    return s;
}

}  // namespace engine
