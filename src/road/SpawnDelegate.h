#pragma once
// The spawner's callback for newly created traffic: a list of cars and the
// direction they drive. The handler given at construction stays for the
// delegate's life; further listeners subscribe and keep the Connection, which
// unsubscribes when dropped. Invoking calls the handlers subscribed when it
// began, in order.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vehicles/DriveDirection.h"

class Car;

class SpawnDelegate {
public:
    using Handler = std::function<void(const std::vector<Car*>& cars, DriveDirection direction)>;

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
        friend class SpawnDelegate;
        struct Slot {
            int id;
            Handler handler;
        };
        std::weak_ptr<std::vector<Slot>> m_slots;
        int m_id = 0;
    };

    SpawnDelegate() = default;
    explicit SpawnDelegate(Handler first) {
        if (first) m_slots->push_back({0, std::move(first)});
    }

    [[nodiscard]] Connection Subscribe(Handler handler) {
        Connection c;
        c.m_id = ++m_nextId;
        m_slots->push_back({c.m_id, std::move(handler)});
        c.m_slots = m_slots;
        return c;
    }

    void operator()(const std::vector<Car*>& cars, DriveDirection direction) const {
        if (m_slots->empty()) return;
        const std::vector<Connection::Slot> snapshot = *m_slots;
        for (const auto& s : snapshot) s.handler(cars, direction);
    }

    std::size_t ListenerCount() const { return m_slots->size(); }

private:
    std::shared_ptr<std::vector<Connection::Slot>> m_slots = std::make_shared<std::vector<Connection::Slot>>();
    int m_nextId = 0;
};
