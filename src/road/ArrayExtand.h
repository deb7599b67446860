#pragma once
// Generic array helpers, over any random-access container (arrays, vectors,
// spans). Every draw goes through the one random source.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ArrayExtand {
public:
    template <class Container>
    static void Swap(Container& array, std::size_t index1, std::size_t index2) {
        using std::swap;
        swap(array[index1], array[index2]);
    }

    // Shuffles in place: for i from the last index down to 1, element i
    // swaps with an element drawn from 0 to i - 1. An element never swaps
    // with itself, so every one leaves its place: a random cyclic permutation.
    template <class Container>
    static Container& SortRandom(Container& array) {
        for (std::size_t i = std::size(array); i-- > 1;) {
            const int j = engine::Random::Range(0, static_cast<int>(i));
            Swap(array, i, static_cast<std::size_t>(j));
        }
        return array;
    }

    // The first `count` elements of a shuffled copy; the source is untouched.
    // Fewer when the source holds fewer.
    template <class Container>
    static auto GetRandomChilds(const Container& array, std::size_t count) {
        using Value = std::decay_t<decltype(array[0])>;
        std::vector<Value> copy(std::begin(array), std::end(array));
        SortRandom(copy);
        copy.resize(std::min(count, copy.size()));
        return copy;
    }
};
