/*
 * Turns one 64-bit seed into a repeatable stream of 32-bit numbers and maps that stream to ints
 * and floats. Seed fills four shared state words, and each draw goes through NextUInt, which
 * advances them by one step. The order and number of draws therefore decide all later results: one
 * added draw shifts everything that follows it.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

std::uint32_t Random::s_state[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x12345678u};
std::uint64_t Random::s_seed = 0;

void Random::Seed(std::uint64_t seed) {
    s_seed = seed;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    s_state[0] = static_cast<std::uint32_t>(a);
    s_state[1] = static_cast<std::uint32_t>(a >> 32);
    s_state[2] = static_cast<std::uint32_t>(b);
    s_state[3] = static_cast<std::uint32_t>(b >> 32);
    // A state of four zeros maps to itself in NextUInt and would give 0 forever, so one bit is
    // forced on.
    if ((s_state[0] | s_state[1] | s_state[2] | s_state[3]) == 0) s_state[0] = 1;
}

std::uint64_t Random::CurrentSeed() { return s_seed; }

std::uint32_t Random::NextUInt() {
    std::uint32_t* s = s_state;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Taken in 64 bits because max - min can overflow an int. With min -2 and max 3 the span is 5;
    // a draw of 0x80000000 gives r = 2, so the result is 0.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the result unbiased enough for game draws and branch-free.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    float v = min + (max - min) * t;
    // Rounding in the line above can miss max, so the top draw returns it exactly.
    if (t >= 1.0f) v = max;
    return v;
}

}  // namespace engine
