#pragma once
// A colour gradient: colours at positions 0..1, blended linearly between
// them and held flat beyond the first and last.
#include <vector>

#include "engine/core/Math.h"

class ColourGradient {
public:
    struct Key {
        float position = 0.0f;
        engine::Vec4 colour{1.0f};
    };

    ColourGradient() = default;
    // Keys in any order; they are sorted by position.
    explicit ColourGradient(std::vector<Key> keys);

    engine::Vec4 Evaluate(float t) const;
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};
