#pragma once
// Maps the objects and components of a template to their clones while a
// template is instantiated, so a cloned component can point its references
// at the clone's own parts instead of the template's.
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

class CloneMap {
public:
    void Add(const GameObject* original, GameObject* clone) { m_objects[original] = clone; }
    void Add(const Component* original, Component* clone) { m_components[original] = clone; }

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
    std::unordered_map<const GameObject*, GameObject*> m_objects;
    std::unordered_map<const Component*, Component*> m_components;
};

}  // namespace engine
