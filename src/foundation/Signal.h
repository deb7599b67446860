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
    struct Slot;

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
            m_slots = std::move(other.m_slots);
            m_id = std::exchange(other.m_id, 0);
            return *this;
        }
        ~Connection() { Disconnect(); }
        void Disconnect() {
            if (auto slots = m_slots.lock()) std::erase_if(*slots, [this](const Slot& s) { return s.id == m_id; });
            m_slots.reset();
        }

    private:
        friend class Signal;
        std::weak_ptr<std::vector<Slot>> m_slots;
        int m_id = 0;
    };

    [[nodiscard]] Connection Subscribe(Handler handler) {
        Connection c;
        c.m_id = ++m_nextId;
        m_slots->push_back({c.m_id, std::move(handler)});
        c.m_slots = m_slots;
        return c;
    }

    void Raise(Args... args) const {
        if (m_slots->empty()) return;
        const std::vector<Slot> snapshot = *m_slots;
        for (const Slot& s : snapshot) s.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t ListenerCount() const { return m_slots->size(); }

protected:
    // A handler for the signal's whole life, with no connection to keep.
    void SubscribeForever(Handler handler) {
        if (handler) m_slots->push_back({0, std::move(handler)});
    }

private:
    struct Slot {
        int id;
        Handler handler;
    };
    std::shared_ptr<std::vector<Slot>> m_slots = std::make_shared<std::vector<Slot>>();
    int m_nextId = 0;
};
