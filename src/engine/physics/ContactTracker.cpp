/*
 * Finds which pairs began and ended touching by walking this step's sorted observations alongside
 * the sorted pairs of the step before. A step calls BeginStep, then Observe for its points, then
 * EndStep.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

ContactTracker::ContactTracker() {
    m_touching.reserve(RESERVED_PAIRS);
    m_next.reserve(RESERVED_PAIRS);
    m_seen.reserve(RESERVED_PAIRS);
    m_begun.reserve(RESERVED_PAIRS);
    m_ended.reserve(RESERVED_PAIRS);
}

void ContactTracker::BeginStep() {
    m_seen.clear();
    m_begun.clear();
    m_ended.clear();
}

void ContactTracker::Observe(std::uint64_t key, float distance, std::uint32_t source) {
    m_seen.push_back({key, distance, source});
}

bool ContactTracker::IsTouching(std::uint64_t key) const {
    return std::binary_search(m_touching.begin(), m_touching.end(), key);
}

void ContactTracker::EndStep() {
    // Puts a pair's points side by side with the closest first, so the first one decides whether
    // the pair begins.
    std::sort(m_seen.begin(), m_seen.end(), [](const Observation& x, const Observation& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.source < y.source;
    });
    m_next.clear();
    std::size_t old = 0;
    for (std::size_t i = 0; i < m_seen.size();) {
        const std::uint64_t key = m_seen[i].key;
        std::size_t end = i;
        while (end < m_seen.size() && m_seen[end].key == key) ++end;
        while (old < m_touching.size() && m_touching[old] < key) m_ended.push_back(m_touching[old++]);
        const bool was = old < m_touching.size() && m_touching[old] == key;
        if (was) ++old;
        // A pair first seen at 0.01 is not touching; at -0.002 it begins, back at 0.01 it goes on,
        // and with no observation it ends.
        if (was || m_seen[i].distance <= 0.0f) m_next.push_back(key);
        if (!was && m_seen[i].distance <= 0.0f) {
            m_begun.push_back({key, std::uint32_t(i), std::uint32_t(end - i)});
        }
        i = end;
    }
    while (old < m_touching.size()) m_ended.push_back(m_touching[old++]);
    m_touching.swap(m_next);
}

}  // namespace engine
