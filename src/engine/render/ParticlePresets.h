#pragma once
// Ready-made settings for the game's effects, tuned to the low-poly look:
// contact sparks (a short burst of stretched, glowing sparks), the smoke of a
// damaged car (a slow grey plume, looping) and a gem pick-up burst. Effect
// templates take one and set playOnStart as their use needs (the spark pool
// is created idle and played on contact).
#include "engine/render/ParticleEmitter.h"

namespace engine {

class ParticlePresets {
public:
    static ParticleSettings ContactSparks();
    static ParticleSettings Smoke();
    static ParticleSettings PickupBurst();
};

}  // namespace engine
