/*
 * Collects original-to-clone pairs while a template is copied, then answers lookups by binary
 * search, sorting first if the pairs arrived out of address order.
 */
#include "engine/core/CloneMap.h"

#include <algorithm>

namespace engine {

template <class T>
void CloneMap::Pairs<T>::Add(const T* original, T* clone) {
    // Stays true only while each key exceeds the last: adding 10, 20, 15 clears it, and the next
    // Find sorts.
    sorted = sorted && (list.empty() || list.back().first < original);
    list.emplace_back(original, clone);
}

// Each part of a template is cloned once, so keys are unique. std::sort, not
// std::stable_sort, which takes a heap buffer.
template <class T>
T* CloneMap::Pairs<T>::Find(T* original) {
    if (!sorted) {
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted = true;
    }
    auto it = std::upper_bound(list.begin(), list.end(), original,
                               [](const T* key, const auto& pair) { return key < pair.first; });
    // With keys 10, 20 and 30, looking up 20 lands on 30 and steps back to a match; 25 steps back
    // to 20, differs, and is returned unchanged.
    if (it == list.begin() || std::prev(it)->first != original) return original;
    return std::prev(it)->second;
}

void CloneMap::Add(const GameObject* original, GameObject* clone) { m_objects.Add(original, clone); }

void CloneMap::Add(const Component* original, Component* clone) { m_components.Add(original, clone); }

void CloneMap::Clear() {
    m_objects.list.clear();
    m_objects.sorted = true;
    m_components.list.clear();
    m_components.sorted = true;
}

GameObject* CloneMap::Map(GameObject* original) const { return m_objects.Find(original); }

Component* CloneMap::Map(Component* original) const { return m_components.Find(original); }

}  // namespace engine
