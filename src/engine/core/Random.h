#pragma once
// The one random source of the process. Seeded once (--seed); every draw of
// the game goes through it, so a run is reproducible from its seed. The
// generator (xoshiro128**) and the mappings to ranges are our own, so results
// do not depend on the standard library's distributions.
#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();
    // Integer in [min, max): the upper bound is excluded. Returns min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max]: both bounds included.
    static float Range(float min, float max);
    // Float in [0, 1], both included.
    static float Value();
    static std::uint32_t NextUInt();

private:
    static std::uint32_t s_state[4];
    static std::uint64_t s_seed;
};

}  // namespace engine
