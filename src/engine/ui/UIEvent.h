#pragma once
// A list of handlers a control calls back (a button's click, a toggle's new
// value). A handler may be bound to an owner (a component or scene object):
// it is skipped and dropped once the owner has been destroyed, so a panel
// that forgets to unsubscribe is never called after it is gone.
//
// Invoke calls the handlers present when it starts, in the order they were
// added; handlers may add or remove handlers (the change shows next time).
// Copying an event (template cloning) copies no handlers: handlers are bound
// in code to the objects of one instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using UIListenerId = std::uint64_t;

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    UIListenerId AddListener(Handler handler) { return Add(std::move(handler), {}, false); }
    // Dropped once `owner` (a Component or GameObject) is destroyed.
    template <class Owner>
    UIListenerId AddListener(Owner* owner, Handler handler) {
        return Add(std::move(handler), owner ? owner->weak_from_this() : std::weak_ptr<const void>(), true);
    }
    void RemoveListener(UIListenerId id) { std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; }); }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    void Invoke(Args... args) {
        std::erase_if(m_listeners, [](const Listener& l) { return l.bound && l.owner.expired(); });
        const std::vector<Listener> current = m_listeners;
        for (const Listener& l : current) {
            if (l.bound && l.owner.expired()) continue;
            l.handler(args...);
        }
    }

private:
    struct Listener {
        UIListenerId id;
        Handler handler;
        std::weak_ptr<const void> owner;
        bool bound;
    };

    UIListenerId Add(Handler handler, std::weak_ptr<const void> owner, bool bound) {
        if (!handler) return 0;
        const UIListenerId id = ++m_nextId;
        m_listeners.push_back({id, std::move(handler), std::move(owner), bound});
        return id;
    }

    std::vector<Listener> m_listeners;
    UIListenerId m_nextId = 0;
};

}  // namespace engine
