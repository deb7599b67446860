#pragma once
// Remembers which pairs touch from one step to the next, so that a pair
// begins once and ends once. A pair begins when one of its points reaches
// distance <= 0 and goes on while the library keeps any point for it: the
// gap between the two thresholds stops a resting pair from flickering.
#include <cstdint>
#include <vector>

namespace engine {

class ContactTracker {
public:
    struct Observation {
        std::uint64_t key;
        float distance;
        std::uint32_t source;  // the caller's reference (a manifold index)
    };
    struct Range {
        std::uint64_t key;
        std::uint32_t first;  // into Observations()
        std::uint32_t count;
    };

    // Room for a crowded race's pairs, so that a step seldom grows a list.
    static constexpr std::size_t RESERVED_PAIRS = 256;

    ContactTracker();

    static std::uint64_t Key(std::uint32_t a, std::uint32_t b) { return (std::uint64_t(a) << 32) | b; }
    static std::uint32_t First(std::uint64_t key) { return std::uint32_t(key >> 32); }
    static std::uint32_t Second(std::uint64_t key) { return std::uint32_t(key & 0xFFFFFFFFu); }

    void BeginStep();
    void Observe(std::uint64_t key, float distance, std::uint32_t source);
    // Sorts this step's observations and finds the pairs that began (with
    // their observations, closest first) and the pairs that ended.
    void EndStep();

    const std::vector<Observation>& Observations() const { return m_seen; }
    const std::vector<Range>& Begun() const { return m_begun; }
    const std::vector<std::uint64_t>& Ended() const { return m_ended; }
    bool IsTouching(std::uint64_t key) const;

    // Forgets every touching pair for which `drop(key)` holds; appends them to `dropped`.
    template <class Pred>
    void Forget(Pred drop, std::vector<std::uint64_t>& dropped) {
        std::size_t kept = 0;
        for (std::uint64_t key : m_touching) {
            if (drop(key)) {
                dropped.push_back(key);
            } else {
                m_touching[kept++] = key;
            }
        }
        m_touching.resize(kept);
    }

private:
    std::vector<std::uint64_t> m_touching;  // sorted
    std::vector<std::uint64_t> m_next;
    std::vector<Observation> m_seen;
    std::vector<Range> m_begun;
    std::vector<std::uint64_t> m_ended;
};

}  // namespace engine
