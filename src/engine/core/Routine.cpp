/*
 * Runs coroutines as routines that the frame loop resumes. Start takes over the coroutine frame,
 * puts it in an Entry and runs it through Resume until it suspends; the wait object then calls
 * Suspend, which notes in the running Entry what to wait for. ResumeWaiting and ResumeEndOfFrame
 * later test those notes and call Resume again. The static s_active and the member m_running tell
 * Suspend which scheduler and Entry it belongs to, so they are set only while a routine runs.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// One started routine. top owns the outermost coroutine frame, while resumePoint is the frame that
// actually suspended, which may be a sub-routine awaited several levels down.
struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    bool hasOwner = false;
    Routine::Handle top;
    std::coroutine_handle<> resumePoint;
    Wait wait = Wait::None;
    float wakeTime = 0.0f;
    std::function<bool()> predicate;
    std::int64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    // Destroying the outermost frame is enough: an awaited Routine lives in its parent's frame,
    // and its destructor destroys the child. The Entry itself stays in the list, marked finished,
    // until RemoveFinished takes it out.
    void Destroy() {
        if (top) top.destroy();
        top = {};
        finished = true;
        predicate = nullptr;
    }
};

RoutineScheduler* RoutineScheduler::s_active = nullptr;

// ---- Routine ----------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Hands control straight to the awaiting parent. A top-level routine has none, so the no-op
    // handle returns control to RoutineScheduler::Resume, where the frame, still suspended at its
    // end, reads as done.
    if (h.promise().continuation) return h.promise().continuation;
    return std::noop_coroutine();
}

// The exception stops here. A parent awaiting this routine carries on after its co_await as if the
// sub-routine had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Str("routine ended by an exception: ", e.what()));
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// Starts the child in place of the parent, inside the same Entry. A wait in the child therefore
// records the child's handle as the resume point, and the parent continues only through the
// child's final suspend.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    m_handle.promise().continuation = parent;
    return m_handle;
}

// Gives up ownership: the caller must now destroy the frame, as this object's destructor no longer
// will.
Routine::Handle Routine::Release() {
    Handle h = m_handle;
    m_handle = {};
    return h;
}

// ---- wait objects -----------------------------------------------------------

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::Seconds, seconds, nullptr);
}
void WaitForSecondsUnscaled::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::SecondsUnscaled, seconds, nullptr);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::NextFrame, 0.0f, nullptr);
}
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::EndOfFrame, 0.0f, nullptr);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::Suspend(h, RoutineScheduler::Wait::Until, 0.0f, predicate);
}

// ---- scheduler --------------------------------------------------------------

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries) e->Destroy();
}

void RoutineScheduler::Suspend(std::coroutine_handle<> h, Wait wait, float seconds,
                               std::function<bool()> predicate) {
    RoutineScheduler* s = s_active;
    if (!s || !s->m_running) {
        Log::Error("co_await outside a routine started with StartRoutine: the routine will never resume");
        return;
    }
    Entry& e = *s->m_running;
    e.resumePoint = h;
    e.wait = wait;
    // ResumeWaiting skips entries whose waitFrame is not below the current frame, so a wait begun
    // in frame 10 is first tested in frame 11, even WaitForSeconds{0}.
    e.waitFrame = Time::FrameCount();
    e.predicate = std::move(predicate);
    // The wake time is absolute on the clock chosen by the wait: 2 seconds asked at 5.0 wakes at
    // the first tested frame with time 7.0 or more.
    if (wait == Wait::Seconds) e.wakeTime = Time::TimeSinceStart() + seconds;
    if (wait == Wait::SecondsUnscaled) e.wakeTime = Time::UnscaledTime() + seconds;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // An empty Routine starts nothing and yields id 0, which no entry has because ids begin at 1.
    if (!h) return {};
    std::unique_ptr<Entry> entry;
    if (m_spare.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(m_spare.back());
        m_spare.pop_back();
        *entry = Entry{};
    }
    // A reused Entry gets a new id too, so handles to the routine it held before keep reporting
    // not running.
    entry->id = m_nextId++;
    entry->owner = owner;
    if (owner) {
        entry->ownerAlive = owner->weak_from_this();
        entry->hasOwner = true;
    }
    entry->top = h;
    entry->resumePoint = h;
    Entry* e = entry.get();
    // Listed before it first runs, so the routine can be found by Stop and StopAll from its own
    // code. The raw pointer stays good if a nested Start makes the vector grow, since only the
    // unique_ptrs move.
    m_entries.push_back(std::move(entry));
    Resume(*e);
    return RoutineHandle{e->id};
}

void RoutineScheduler::Resume(Entry& e) {
    // Saved and put back because a running routine may start another, which nests a second Resume
    // inside this one.
    RoutineScheduler* previousActive = s_active;
    Entry* previousRunning = m_running;
    s_active = this;
    m_running = &e;
    e.running = true;
    e.wait = Wait::None;
    e.resumePoint.resume();
    e.running = false;
    m_running = previousRunning;
    s_active = previousActive;
    // Wait::None here means the routine suspended without telling the scheduler, so nothing would
    // ever resume it; it is dropped like one that is done or was asked to stop.
    if (e.stopRequested || e.top.done() || e.wait == Wait::None) e.Destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : m_entries) {
        if (e->id != handle.id || e->finished) continue;
        // A frame must not be destroyed while its code is on the stack, so a running routine is
        // only marked and Resume destroys it once it suspends or ends.
        if (e->running) {
            e->stopRequested = true;
        } else {
            e->Destroy();
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : m_entries) {
        // Routines started without an owner are passed over, so StopAll(nullptr) stops nothing.
        if (e->finished || !e->hasOwner || e->owner != owner) continue;
        if (e->running) {
            e->stopRequested = true;
        } else {
            e->Destroy();
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->finished; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::ResumeWaiting(std::int64_t frame, float time, float unscaledTime) {
    // The count is fixed first and entries are reached by index because resumed routines may start
    // others, which append to the vector. Those newcomers are left for a later pass.
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = m_entries[i].get();
        if (e->finished || e->waitFrame >= frame) continue;
        // The owner is gone, so the routine is dropped without running again; its code may use the
        // owner.
        if (e->hasOwner && e->ownerAlive.expired()) {
            e->Destroy();
            continue;
        }
        bool ready = false;
        switch (e->wait) {
            case Wait::NextFrame: ready = true; break;
            case Wait::Seconds: ready = time >= e->wakeTime; break;
            case Wait::SecondsUnscaled: ready = unscaledTime >= e->wakeTime; break;
            // An empty predicate counts as true, so such a wait lasts until the next tested frame.
            case Wait::Until: ready = !e->predicate || e->predicate(); break;
            case Wait::EndOfFrame:
            case Wait::None: break;
        }
        if (ready && !e->finished) Resume(*e);
    }
    RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrame(std::int64_t frame) {
    (void)frame;
    // With the count fixed, each entry is visited once: a routine that awaits EndOfFrame again
    // here resumes in the next pass, not in this one.
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = m_entries[i].get();
        if (!e->finished && e->wait == Wait::EndOfFrame) Resume(*e);
    }
    RemoveFinished();
}

// Closes the gaps in place and keeps the start order, which is also the resume order. For A,
// finished, C: A stays, the second goes to m_spare, C moves to slot 1, and the list shrinks to 2.
void RoutineScheduler::RemoveFinished() {
    if (m_running) return;  // never reshuffle while a routine is on the stack
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->finished) {
            m_spare.push_back(std::move(m_entries[i]));
        } else if (kept++ != i) {
            m_entries[kept - 1] = std::move(m_entries[i]);
        }
    }
    m_entries.resize(kept);
}

}  // namespace engine
