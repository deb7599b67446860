/*
 * Maps event names to lists of observers and calls them on Notify. The table exists from
 * construction until Teardown, and a null table is the mark of a dispatcher that has been shut
 * down, which the other methods test first. Each observer keeps its object twice: a raw pointer as
 * identity and a Ref that tells whether the object still lives.
 */
#include "foundation/Dispatcher.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

using engine::GameObject;

Dispatcher::Dispatcher() : m_mapCallback(std::make_unique<std::map<std::string, ObserverList>>()) {}

void Dispatcher::AddObserver(GameObject* go, const std::string& name, Callback callback) {
    if (!m_mapCallback) {
        engine::Log::Error(engine::Str("AddObserver(\"", name, "\") after the dispatcher was torn down"));
        return;
    }
    ObserverList& list = (*m_mapCallback)[name];
    for (Observer& o : list) {
        if (o.key != go) continue;
        if (o.key && !o.alive) {
            // The earlier object died without removing itself; this is a new object at its address.
            o = Observer{go, engine::Ref<GameObject>(go), std::move(callback)};
            return;
        }
        engine::Log::Error(engine::Str("observer \"", go ? go->Name() : std::string("(none)"),
                                       "\" is already registered for \"", name, "\"; the first registration stays"));
        return;
    }
    list.push_back(Observer{go, engine::Ref<GameObject>(go), std::move(callback)});
}

void Dispatcher::RemoveObserver(GameObject* go, const std::string& name) {
    if (!m_mapCallback) return;
    auto it = m_mapCallback->find(name);
    if (it == m_mapCallback->end()) return;
    // Compares addresses only, so the entry of an object already destroyed can still be removed.
    std::erase_if(it->second, [go](const Observer& o) { return o.key == go; });
}

void Dispatcher::RemoveAllObserver() {
    if (m_mapCallback) m_mapCallback->clear();
}

void Dispatcher::Notify(const std::string& name, const std::any& param) {
    // Logged before the table is looked at, so events without observers, or sent after Teardown,
    // are recorded too.
    WriteEvent(name, param);
    if (!m_mapCallback) return;
    auto it = m_mapCallback->find(name);
    if (it == m_mapCallback->end()) return;
    // Copying the callbacks keeps the loop valid when one of them edits the list or clears the
    // table. A callback removed during this pass still runs in it; one added waits for the next
    // Notify.
    std::vector<Callback> snapshot;
    snapshot.reserve(it->second.size());
    for (const Observer& o : it->second) {
        // An observer whose object is gone can only call into freed memory: skip it.
        if (o.key && !o.alive) continue;
        snapshot.push_back(o.callback);
    }
    for (const Callback& callback : snapshot) {
        if (callback) callback(param);
    }
}

void Dispatcher::Teardown() {
    RemoveAllObserver();
    m_mapCallback.reset();
}

const Dispatcher::Param* Dispatcher::AsParam(const std::any& payload) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, and the
    // match is exact: a plain int is not a Param.
    const Param* p = std::any_cast<Param>(&payload);
    if (!p) engine::Log::Error("event handler expected a Param payload");
    return p;
}

void Dispatcher::WriteEvent(const std::string& name, const std::any& param) {
    if (!engine::EventLog::IsOpen()) return;
    engine::EventLine line(name);
    // Other payloads are logged by event name alone.
    if (const Param* p = std::any_cast<Param>(&param)) line.Int("intValue", p->intValue);
    engine::EventLog::Write(line);
}
