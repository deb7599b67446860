#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the engine calls it:
//   OnCreate      once, right when added to an active object, or when its
//                 inactive object first becomes active. Other components
//                 added later to the same object do not exist yet.
//   OnEnable      after OnCreate and whenever the component or its object
//                 becomes enabled and active again.
//   OnStart       once, before the component's first OnPhysicsStep or OnUpdate.
//   OnPhysicsStep 0..n times per frame, once per fixed step of 0.02 s, before
//                 the physics world advances; never while the time scale is 0.
//   OnContactBegin/OnContactEnd/OnTriggerEnter
//                 after the world advanced in a physics step.
//   OnUpdate      once per frame, after the physics steps.
//   OnLateUpdate  once per frame, after every OnUpdate, routines and tweens.
//   OnDisable     when disabled or deactivated, and before OnDestroy.
//   OnDestroy     at the end of the frame in which the object (or this
//                 component) was destroyed; only if OnCreate ran.
// Callbacks other than OnCreate/OnDestroy run only while the component is
// enabled and its object is active in the hierarchy.
//
// The frame loop calls OnPhysicsStep, OnUpdate and OnLateUpdate only on
// components whose type overrides them (AddComponent records which), so an
// empty phase costs nothing. A component that only moves what is drawn
// (MarkVisualOnly) gets no start or per-frame callbacks in a run without
// presentation (headless).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/BlockPool.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Contact.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    // A copy (template cloning) keeps the settings, never the identity or state.
    Component(const Component& other)
        : std::enable_shared_from_this<Component>(),
          m_enabled(other.m_enabled),
          m_phases(other.m_phases),
          m_visualOnly(other.m_visualOnly) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsVisualOnly() const { return m_visualOnly; }
    // OnStart ran (it runs before the component's first per-frame step).
    bool Started() const { return m_started; }

    // The per-step callbacks a type overrides, as bits.
    enum Phase : std::uint8_t { PHASE_PHYSICS = 1, PHASE_UPDATE = 2, PHASE_LATE_UPDATE = 4, PHASE_ALL = 7 };
    template <class T>
    static constexpr std::uint8_t PhasesOf();
    std::uint8_t Phases() const { return m_phases; }
    bool IsDestroyed() const { return m_destroyRequested; }

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Template cloning: a copy of this component for the clone's object.
    virtual std::shared_ptr<Component> Clone() const;

    // A new component in recycled memory: components come and go with every
    // traffic car, so their blocks are reused rather than asked of the heap.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(BlockPool::Allocator<T, BlockPool::SCENE>{}, std::forward<Args>(args)...);
    }
    // The size of the block Clone takes from the scene shelf; 0 when unknown.
    virtual std::size_t CloneBlockSize() const { return 0; }
    // After every part of a template was cloned: remap references into the clone.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnContactBegin(const Contact& contact) { (void)contact; }
    virtual void OnContactEnd(const Contact& contact) { (void)contact; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnDestroy() {}

protected:
    // For components that only place or animate what is drawn; call it in the constructor.
    void MarkVisualOnly() { m_visualOnly = true; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* m_object = nullptr;
    bool m_enabled = true;
    std::uint8_t m_phases = PHASE_ALL;  // narrowed by AddComponent
    bool m_visualOnly = false;
    bool m_created = false;        // OnCreate ran
    bool m_started = false;        // OnStart ran
    bool m_enableNotified = false; // OnEnable ran without a matching OnDisable
    bool m_destroyRequested = false;
    bool m_registered = false;     // in the engine's update lists
    bool m_destroyed = false;      // OnDestroy ran
    std::uint64_t m_order = 0;     // registration order
    std::uint64_t m_destroyMark = 0;  // the engine's mark of the destruction that took it
};

namespace component_detail {

// Whether T declares (or inherits from below Component) its own version of a
// callback. Where that cannot be told (a hidden or overloaded name), it counts as
// overridden, which only costs a call.
template <class M>
constexpr bool IsBase(M) { return false; }
constexpr bool IsBase(void (Component::*)()) { return true; }
}  // namespace component_detail

template <class T>
constexpr std::uint8_t Component::PhasesOf() {
    std::uint8_t phases = 0;
    if constexpr (requires { &T::OnPhysicsStep; }) {
        if (!component_detail::IsBase(&T::OnPhysicsStep)) phases |= PHASE_PHYSICS;
    } else {
        phases |= PHASE_PHYSICS;
    }
    if constexpr (requires { &T::OnUpdate; }) {
        if (!component_detail::IsBase(&T::OnUpdate)) phases |= PHASE_UPDATE;
    } else {
        phases |= PHASE_UPDATE;
    }
    if constexpr (requires { &T::OnLateUpdate; }) {
        if (!component_detail::IsBase(&T::OnLateUpdate)) phases |= PHASE_LATE_UPDATE;
    } else {
        phases |= PHASE_LATE_UPDATE;
    }
    return phases;
}

// CRTP base that gives a component template cloning through T's copy
// constructor. Base is Component or an abstract component T implements.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    static_assert(std::is_base_of_v<Component, Base>, "ComponentOf needs a Component base");
    std::shared_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            return Component::Make<T>(static_cast<const T&>(*this));
        } else {
            return Component::Clone();
        }
    }
    std::size_t CloneBlockSize() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            static const std::size_t size = BlockPool::SharedBlockSize<T>(static_cast<const T&>(*this));
            return size;
        } else {
            return 0;
        }
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

inline bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_object && m_object->ActiveInHierarchy() && !m_object->IsTemplate();
}
}  // namespace engine
