#pragma once
// Maps the objects and components of a template to their clones while a
// template is instantiated, so a cloned component can point its references
// at the clone's own parts instead of the template's.
//
// Pairs are kept in two flat lists, sorted on the first lookup after an Add:
// a car template has some 50 parts, and a map reused from clone to clone
// (Clear keeps the room) makes instantiating one ask the heap for nothing.
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

class CloneMap {
public:
    void Add(const GameObject* original, GameObject* clone);
    void Add(const Component* original, Component* clone);
    // Forgets every pair, keeping the lists' room.
    void Clear();

    // The clone of `original`, or `original` itself when it lies outside the template.
    GameObject* Map(GameObject* original) const;
    Component* Map(Component* original) const;

    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            ref = Ref<T>(static_cast<T*>(Map(static_cast<GameObject*>(target))));
        } else {
            ref = Ref<T>(static_cast<T*>(Map(static_cast<Component*>(target))));
        }
    }

private:
    template <class T>
    struct Pairs {
        std::vector<std::pair<const T*, T*>> list;
        bool sorted = true;
        void Add(const T* original, T* clone);
        T* Find(T* original);
    };

    mutable Pairs<GameObject> m_objects;
    mutable Pairs<Component> m_components;
};

}  // namespace engine
