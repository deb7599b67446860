#pragma once
// A weak reference to a scene object or component. It reads as empty once
// its target has been destroyed (at the end of the frame in which Destroy was
// asked), so "does it still exist" is `if (ref)`. Nothing outside the engine
// keeps an owning pointer to a scene object or component.
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must derive from std::enable_shared_from_this (GameObject, Component).
    Ref(T* target) {
        if (target) {
            m_alive = target->weak_from_this();
            m_raw = target;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : m_alive(other.Token()), m_raw(other.Raw()) {}

    T* Get() const { return m_alive.expired() ? nullptr : m_raw; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // For conversions between reference types; not for general use.
    const std::weak_ptr<const void>& Token() const { return m_alive; }
    T* Raw() const { return m_raw; }

private:
    std::weak_ptr<const void> m_alive;
    T* m_raw = nullptr;
};

}  // namespace engine
