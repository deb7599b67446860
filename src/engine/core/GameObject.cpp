/*
 * Implements the object tree: creating and cloning objects, searching them, re-parenting them and
 * switching them on and off. The Engine owns the objects through RegisterObject, while parent and
 * child links are raw pointers that must be changed on both sides together. An object's active
 * state in the hierarchy is a cached value, derived from its own flag and its parent's state, and
 * is recomputed whenever either changes. Structural work is finished first and the engine is
 * notified afterwards, since callbacks may re-enter these methods.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Objects come and go all race long (every traffic car is a tree of them):
// their memory is recycled.
std::shared_ptr<GameObject> NewObject(const std::string& name) {
    return std::allocate_shared<GameObject>(BlockPool::Allocator<GameObject, BlockPool::SCENE>{}, name);
}

// What one Instantiate works with. Components created by an instantiation
// may instantiate in turn, so each nesting level has its own, reused from
// call to call: instantiating asks the heap only for the clone itself.
struct InstantiateScratch {
    CloneMap map;
    std::vector<GameObject*> created;
};

// The levels are held by pointer so that a nested call, which may grow the vector, leaves the
// references held by outer calls valid.
InstantiateScratch& ScratchAt(std::size_t depth) {
    static std::vector<std::unique_ptr<InstantiateScratch>> levels;
    while (levels.size() <= depth) levels.push_back(std::make_unique<InstantiateScratch>());
    return *levels[depth];
}

// Cuts the first name off the path: "A/B/C" returns "A" and leaves "B/C". Without a slash the
// whole text is returned and the path becomes empty, which ends FindChild's loop.
std::string_view NextSegment(std::string_view& path) {
    const std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return head;
}

}  // namespace

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    auto object = NewObject(name);
    GameObject* raw = object.get();
    // Inherited before SetParent runs, which refuses to put a scene object under a template or the
    // reverse.
    raw->m_isTemplate = parent && parent->m_isTemplate;
    Engine::Current().RegisterObject(std::move(object));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

GameObject* GameObject::CreateTemplate(const std::string& name) {
    auto object = NewObject(name);
    GameObject* raw = object.get();
    raw->m_isTemplate = true;
    Engine::Current().RegisterObject(std::move(object));
    return raw;
}

// Copies one object and then, recursively, its children, adding parents to the created list before
// their children; InstantiateTree relies on that order. The template flag and the
// survives-scene-load flag are not copied, so a clone of a template starts as an ordinary scene
// object.
GameObject* GameObject::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                                  std::vector<GameObject*>& created) {
    auto object = NewObject(original.m_name);
    GameObject* clone = object.get();
    // Room for one more component than the original has: a spawned object is
    // often given its behaviour as it is made (a traffic car its driver).
    clone->m_components.reserve(original.m_components.size() + 1);
    clone->m_children.reserve(original.m_children.size());
    clone->m_tag = original.m_tag;
    clone->m_layer = original.m_layer;
    clone->m_activeSelf = original.m_activeSelf;
    clone->m_transform.SetLocalPosition(original.m_transform.LocalPosition());
    clone->m_transform.SetLocalRotation(original.m_transform.LocalRotation());
    clone->m_transform.SetLocalScale(original.m_transform.LocalScale());
    map.Add(&original, clone);
    // Registered now (so it is owned) but inert: no component callbacks run
    // until the whole tree exists and references are remapped.
    Engine::Current().RegisterObject(std::move(object));
    created.push_back(clone);
    if (parent) {
        // Linked by hand, not through SetParent, which would recompute activity and could notify
        // the engine about a half-built tree.
        clone->m_parent = parent;
        parent->m_children.push_back(clone);
    }
    for (const auto& component : original.m_components) {
        if (component->m_destroyRequested) continue;
        std::shared_ptr<Component> copy = component->Clone();
        // A component whose Clone returns null is left out of the copy.
        if (!copy) continue;
        copy->m_object = clone;
        map.Add(component.get(), copy.get());
        clone->m_components.push_back(std::move(copy));
    }
    for (const GameObject* child : original.m_children) CloneTree(*child, clone, map, created);
    return clone;
}

// Mirrors the allocations of CloneTree, so the two must change together. For 10 clones of an
// object with 2 components and 3 children it adds 10 object blocks, 10 lists of 3 child pointers,
// 10 lists of 3 component pointers and the component blocks, then does the same for each child.
void GameObject::AddCloneDemand(const GameObject& original, std::size_t count, BlockPool::Demand& demand) {
    static const std::size_t objectBlock = BlockPool::SharedBlockSize<GameObject>(std::string());
    demand.Add(objectBlock, count);
    // A childless object reserves nothing, so it needs no block for the list.
    if (!original.m_children.empty()) demand.Add(original.m_children.size() * sizeof(GameObject*), count);
    // The component list as CloneTree reserves it.
    demand.Add((original.m_components.size() + 1) * sizeof(std::shared_ptr<Component>), count);
    for (const auto& component : original.m_components) {
        if (!component->m_destroyRequested) demand.Add(component->CloneBlockSize(), count);
    }
    for (const GameObject* child : original.m_children) AddCloneDemand(*child, count, demand);
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                    GameObject* parent) {
    return InstantiateTree(original, parent, &position, &rotation);
}

// Works in passes over the whole tree: copy, place, remap references, register components, then
// activate. Each pass relies on the one before being complete for every object, so they cannot be
// merged into one loop.
GameObject* GameObject::InstantiateTree(const GameObject& original, GameObject* parent, const Vec3* position,
                                        const Quat* rotation) {
    static std::size_t depth = 0;
    InstantiateScratch& scratch = ScratchAt(depth);
    ++depth;
    // Empties the scratch and gives back the level on every way out, exceptions included, so the
    // next call at this depth starts with an empty map and list.
    struct Leave {
        std::size_t& d;
        InstantiateScratch& s;
        ~Leave() {
            s.map.Clear();
            s.created.clear();
            --d;
        }
    } leave{depth, scratch};
    CloneMap& map = scratch.map;
    std::vector<GameObject*>& created = scratch.created;
    GameObject* root = CloneTree(original, nullptr, map, created);
    // Attached only after the copy is complete: when an object is cloned under itself, CloneTree
    // must not find the new clone among the children it is copying.
    if (parent) {
        root->m_parent = parent;
        parent->m_children.push_back(root);
    }
    // Placed before any component is created, so OnCreate sees the final pose.
    if (position) root->m_transform.SetPosition(*position);
    if (rotation) root->m_transform.SetRotation(*rotation);
    for (GameObject* o : created) {
        // The map now holds every cloned object and component, so a reference to any of them can
        // be resolved whatever its place in the tree.
        for (auto& c : o->m_components) c->OnCloned(map);
    }
    Engine& engine = Engine::Current();
    for (GameObject* o : created) {
        // Parents come first in the list, so the parent's value is already final when a child
        // reads it.
        o->m_activeInHierarchy = (o->m_parent ? o->m_parent->m_activeInHierarchy : true) && o->m_activeSelf;
        for (auto& c : o->m_components) engine.RegisterComponent(c.get());
    }
    for (GameObject* o : created) {
        // Checked at this moment because activating an earlier object may have switched off or
        // destroyed this one.
        if (o->m_activeInHierarchy && !o->m_destroyRequested) engine.NotifyActivation(*o, true);
    }
    return root;
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (object) Engine::Current().RequestDestroy(object, delay);
}

void GameObject::Destroy(Component* component) {
    if (component) Engine::Current().RequestDestroy(component);
}

// With a slash, the first name must match an active root, and each root of that name is tried
// until one leads to an active object. "A/" finds nothing, since FindChild returns null for an
// empty rest.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view rest = nameOrPath;
        std::string_view rootName = NextSegment(rest);
        for (GameObject* o : Engine::Current().SceneObjects()) {
            if (o->m_parent || !o->m_activeInHierarchy || o->m_name != rootName) continue;
            GameObject* found = o->FindChild(rest);
            if (found && found->m_activeInHierarchy) return found;
        }
        return nullptr;
    }
    for (GameObject* o : Engine::Current().SceneObjects()) {
        if (o->m_activeInHierarchy && o->m_name == nameOrPath) return o;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : Engine::Current().SceneObjects()) {
        if (o->m_activeInHierarchy && o->m_tag == tag) return o;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::Current().SceneObjects()) {
        if (o->m_activeInHierarchy && o->m_tag == tag) out.push_back(o);
    }
    return out;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Str("layer ", layer, " of \"", m_name, "\" is outside 0..31; kept ", m_layer));
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // Only the derived state is passed down; the children keep their own flags. A child switched
    // off by itself therefore stays off when its parent is switched on again.
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::SetSurvivesSceneLoad(bool survives) {
    if (m_parent && survives) {
        Log::Warning(Str("\"", m_name, "\" survives scene loads only with its root; detached from its parent"));
        SetParent(nullptr, true);
    }
    m_survivesSceneLoad = survives;
}

// Updates the flags of the whole subtree first and notifies afterwards, so a callback sees every
// object below this one in its new state. Templates get their flags updated but send no
// notifications.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // Callbacks below may change activity again: each nesting level has its
    // own list, reused from call to call.
    static std::vector<std::unique_ptr<std::vector<GameObject*>>> lists;
    static std::size_t depth = 0;
    if (lists.size() <= depth) lists.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& changed = *lists[depth];
    changed.clear();
    ++depth;
    struct Leave {
        std::size_t& d;
        ~Leave() { --d; }
    } leave{depth};
    CollectActivationChanges(changed, parentActive);
    if (m_isTemplate) return;
    Engine& engine = Engine::Current();
    if (!changed.empty()) engine.NotifyHierarchyChanged();
    for (GameObject* o : changed) {
        // An object awaiting destruction is no longer activated, but its deactivation is still
        // reported.
        if (!o->m_destroyRequested || !o->m_activeInHierarchy) engine.NotifyActivation(*o, o->m_activeInHierarchy);
    }
}

// Records just the objects whose derived state flips, parents before children. If this object goes
// off, a child that was on is recorded too, while a child already off by its own flag is not.
void GameObject::CollectActivationChanges(std::vector<GameObject*>& changed, bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        changed.push_back(this);
    }
    for (GameObject* child : m_children) child->CollectActivationChanges(changed, now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A cycle would make every walk up the parents endless. The object itself is tested separately
    // because IsChildOf does not count an object as its own child.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error(Str("cannot parent \"", m_name, "\" under its own descendant \"", parent->m_name, "\""));
        return;
    }
    if (parent && parent->m_isTemplate != m_isTemplate) {
        Log::Error(Str("cannot mix a template and a scene object: \"", m_name, "\" under \"", parent->m_name, "\""));
        return;
    }
    // The world pose has to be read while the old parent is still linked. Position and rotation
    // are all that is kept; the local scale stays as it is, so the world size may change under a
    // scaled parent.
    const Vec3 position = m_transform.Position();
    const Quat rotation = m_transform.Rotation();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        // Survival belongs to root objects, so gaining a parent drops the flag.
        m_survivesSceneLoad = false;
    }
    if (worldPositionStays) m_transform.SetPositionAndRotation(position, rotation);
    // The new parent may differ in activity from the old one, so this can switch the whole subtree
    // on or off.
    UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

GameObject* GameObject::Child(std::size_t index) const {
    return index < m_children.size() ? m_children[index] : nullptr;
}

std::size_t GameObject::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // The index counts places after the removal, so it is the final position: moving A to 2 in A B
    // C D gives B C A D. An index of 9 is clamped to 3, the end.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

// Follows the path one name at a time, inactive children included. The first child with a matching
// name is taken without going back: if two children are called A and only the second has a B,
// "A/B" gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::string_view name = NextSegment(path);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->m_children) {
            if (child->m_name == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

// Each child's subtree is searched before the next child, so a deep match under the first child
// wins over a direct second child.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (GameObject* child : m_children) {
        if (child->m_name == name) return child;
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

Component* GameObject::AttachComponent(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_object = this;
    m_components.push_back(std::move(component));
    // Components of a template are stored but never registered, which keeps callbacks off them;
    // their clones are registered by InstantiateTree.
    if (m_isTemplate) return raw;
    Engine& engine = Engine::Current();
    engine.RegisterComponent(raw);
    // On an inactive object the component is registered but not yet reported as enabled.
    if (m_activeInHierarchy) engine.NotifyEnabled(*raw, true);
    return raw;
}

}  // namespace engine
