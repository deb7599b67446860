#pragma once
// A scene object: name, tag, layer, active flag, a place in the hierarchy, a
// transform and components. The engine owns every scene object; other code
// holds raw pointers only within a frame and Ref<GameObject> across frames.
//
// Templates are objects kept out of the scene (no callbacks run on them);
// Instantiate clones one with all its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class CloneMap;
class GameObject;

// An object's children and components, in recycled memory like the objects
// themselves (BlockPool's scene shelf).
using ObjectList = std::vector<GameObject*, BlockPool::Allocator<GameObject*, BlockPool::SCENE>>;
using ComponentList =
    std::vector<std::shared_ptr<Component>, BlockPool::Allocator<std::shared_ptr<Component>, BlockPool::SCENE>>;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // A new active object in the current scene (under `parent`, if given).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // A new template: out of the scene, cloned by Instantiate.
    static GameObject* CreateTemplate(const std::string& name);
    // Clones `original` (a template or a scene object) with its children and components.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                   GameObject* parent = nullptr);
    // Adds to `demand` the blocks of BlockPool's scene shelf that `count`
    // clones of `original` take (its objects, their lists, its components).
    // With BlockPool::EnsureFree(demand, BlockPool::SCENE) that many clones
    // alive at once ask the heap for nothing: a race keeps room for the
    // traffic it expects, by car model, as it loads.
    static void AddCloneDemand(const GameObject& original, std::size_t count, BlockPool::Demand& demand);
    // Destruction happens at the end of the frame (or `delay` scaled seconds later).
    static void Destroy(GameObject* object, float delay = 0.0f);
    static void Destroy(Component* component);

    // Active scene objects only. A path "A/B" finds child B of a root object A.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

    explicit GameObject(std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsTemplate() const { return m_isTemplate; }
    // Destroy was asked; the object still exists until the end of the frame.
    bool IsDestroyed() const { return m_destroyRequested; }
    // Kept when a scene is replaced (root objects only; children go with their root).
    void SetSurvivesSceneLoad(bool survives);
    bool SurvivesSceneLoad() const { return m_survivesSceneLoad; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    GameObject* Parent() const { return m_parent; }
    // Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const ObjectList& Children() const { return m_children; }
    std::size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(std::size_t index) const;
    // Place among the parent's children (layout groups arrange in this
    // order); clamped to the children's range. Nothing for a root object.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A direct child by name, or a descendant by slash path ("Waypoints/Up").
    GameObject* FindChild(std::string_view path) const;
    // The first descendant with this name, depth first.
    GameObject* FindDescendant(std::string_view name) const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const ComponentList& Components() const { return m_components; }

private:
    friend class Engine;
    friend class Component;

    Component* AttachComponent(std::shared_ptr<Component> component);
    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
    void UpdateActiveInHierarchy(bool parentActive);
    void CollectActivationChanges(std::vector<GameObject*>& changed, bool parentActive);
    static GameObject* InstantiateTree(const GameObject& original, GameObject* parent, const Vec3* position,
                                       const Quat* rotation);
    static GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                                 std::vector<GameObject*>& created);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_isTemplate = false;
    bool m_registered = false;  // known to the engine's lists
    bool m_destroyRequested = false;
    bool m_survivesSceneLoad = false;
    std::uint64_t m_order = 0;
    std::uint64_t m_destroyMark = 0;  // the engine's mark of the destruction that took it
    GameObject* m_parent = nullptr;
    ObjectList m_children;
    ComponentList m_components;
    Transform m_transform{this};
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = Component::Make<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->m_phases = Component::PhasesOf<T>();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->m_destroyRequested) continue;
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (c->m_destroyRequested) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy && !m_isTemplate) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const GameObject* child : m_children) {
        if (!includeInactive && !child->m_activeSelf) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeSelf) return;
    for (const auto& c : m_components) {
        if (c->m_destroyRequested) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const GameObject* child : m_children) child->CollectComponentsInChildren(out, includeInactive);
}

// Gathered in one reused list and copied out at its final size: a car's
// start-up asks for its wheels and meshes this way, once per traffic car.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    static std::vector<T*> gathered;
    gathered.clear();
    CollectComponentsInChildren(gathered, includeInactive);
    std::vector<T*> out(gathered.begin(), gathered.end());
    gathered.clear();
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (GameObject* o : Engine::Current().SceneObjects()) {
        if (!o->m_activeInHierarchy || o->m_destroyRequested) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* o : Engine::Current().SceneObjects()) {
        if (!o->m_activeInHierarchy || o->m_destroyRequested) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
