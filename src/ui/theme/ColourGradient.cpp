/*
 * Sorts the keys once, then finds the neighbours around t by a linear scan.
 */
#include "ui/theme/ColourGradient.h"

#include <algorithm>

ColourGradient::ColourGradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // The stable sort keeps keys that share a position in the order given, which makes a hard
    // step: the earlier colour holds at that position and the later one starts just past it.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.position < b.position; });
}

engine::Vec4 ColourGradient::Evaluate(float t) const {
    if (m_keys.empty()) return engine::Vec4(1.0f);
    if (t <= m_keys.front().position) return m_keys.front().colour;
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const Key& a = m_keys[i - 1];
        const Key& b = m_keys[i];
        if (t <= b.position) {
            const float span = b.position - a.position;
            return span <= 0.0f ? b.colour : glm::mix(a.colour, b.colour, (t - a.position) / span);
        }
    }
    return m_keys.back().colour;
}
