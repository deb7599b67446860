#pragma once
// Routines: timed behaviour written as C++20 coroutines, started by a
// component and resumed by the engine's frame loop.
//
//   Routine Revive() {
//       co_await WaitForSeconds{2.0f};     // scaled game time
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return m_ready; }};
//       co_await OtherRoutine();            // runs another routine to its end
//   }
//   StartRoutine(Revive());
//
// A routine runs at once up to its first wait. Waits resume in step 5 of the
// frame (EndOfFrame in step 8), never in the frame in which they began. All
// routines of a component end when its object is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

class Component;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames are made and dropped all race long: recycled.
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Give(p, size); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release();

private:
    Handle m_handle;
};

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsUnscaled {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class RoutineScheduler {
public:
    enum class Wait { None, NextFrame, Seconds, SecondsUnscaled, EndOfFrame, Until };

    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine up to its first wait. owner may be null (a routine of no object).
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Frame loop: step 5 and the end of step 8.
    void ResumeWaiting(std::int64_t frame, float time, float unscaledTime);
    void ResumeEndOfFrame(std::int64_t frame);

    // Called by the wait objects from inside a running routine.
    static void Suspend(std::coroutine_handle<> h, Wait wait, float seconds, std::function<bool()> predicate);

private:
    struct Entry;
    void Resume(Entry& entry);
    void RemoveFinished();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<Entry>> m_spare;  // finished entries, reused by Start
    std::uint64_t m_nextId = 1;
    Entry* m_running = nullptr;
    static RoutineScheduler* s_active;
};

}  // namespace engine
