#pragma once
// A typed event on an object (a car's success, the spawner's new traffic).
// A listener keeps the Connection that Subscribe returns; dropping it
// unsubscribes, so a listener that goes away cannot be called afterwards.
// Raising delivers to the listeners subscribed when it began, in order, so a
// handler may subscribe or unsubscribe without disturbing that delivery.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Signal {
    struct Listeners;

public:
    using Handler = std::function<void(Args...)>;

    class Connection {
    public:
        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        Connection(Connection&& other) noexcept { *this = std::move(other); }
        Connection& operator=(Connection&& other) noexcept {
            Disconnect();
            m_listeners = std::move(other.m_listeners);
            m_id = std::exchange(other.m_id, 0);
            return *this;
        }
        ~Connection() { Disconnect(); }
        void Disconnect() {
            if (auto l = m_listeners.lock()) std::erase_if(l->slots, [this](const Slot& s) { return s.id == m_id; });
            m_listeners.reset();
        }

    private:
        friend class Signal;
        std::weak_ptr<Listeners> m_listeners;
        int m_id = 0;
    };

    [[nodiscard]] Connection Subscribe(Handler handler) {
        Connection c;
        c.m_id = ++m_nextId;
        m_listeners->slots.push_back({c.m_id, std::make_shared<const Handler>(std::move(handler))});
        c.m_listeners = m_listeners;
        return c;
    }

    // The listeners of the moment are copied into a list reused from raise
    // to raise (one per nesting depth, as a handler may raise the signal
    // again), handlers shared rather than copied: raising allocates nothing.
    // The lists live with the listeners, which a handler that destroys the
    // signal does not free before the delivery ends.
    void Raise(Args... args) const {
        if (m_listeners->slots.empty()) return;
        const std::shared_ptr<Listeners> keep = m_listeners;
        Listeners& l = *keep;
        if (l.snapshots.size() <= l.depth) l.snapshots.push_back(std::make_unique<std::vector<Slot>>());
        std::vector<Slot>& snapshot = *l.snapshots[l.depth];
        snapshot.assign(l.slots.begin(), l.slots.end());
        ++l.depth;
        struct Leave {
            Listeners& l;
            std::vector<Slot>& snapshot;
            ~Leave() {
                snapshot.clear();
                --l.depth;
            }
        } leave{l, snapshot};
        for (const Slot& s : snapshot) (*s.handler)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t ListenerCount() const { return m_listeners->slots.size(); }

protected:
    // A handler for the signal's whole life, with no connection to keep.
    void SubscribeForever(Handler handler) {
        if (handler) m_listeners->slots.push_back({0, std::make_shared<const Handler>(std::move(handler))});
    }

private:
    struct Slot {
        int id;
        std::shared_ptr<const Handler> handler;
    };
    struct Listeners {
        std::vector<Slot> slots;
        std::vector<std::unique_ptr<std::vector<Slot>>> snapshots;  // Raise's copies, by nesting depth
        std::size_t depth = 0;
    };
    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
    int m_nextId = 0;
};
