/*
 * Runs actions one at a time: Update takes the front of the queue, prepares it, updates it once
 * per call until it reports finished, then disposes of it. An incoming action is first offered to
 * the unfinished current action and then to the queued ones, which may filter it out or give way
 * to it. Cancelling only marks an action, so its disposal is left to a later Update.
 */
#include "ai/ActionMgr.h"

void ActionMgr::Update() {
    if (!m_current) ShiftAction();
    if (!m_current) return;
    if (!m_current->Finished()) {
        ActionPtr running = m_current;  // keeps the action alive if its Update replaces it
        running->Update();
        if (!m_current || !m_current->Finished()) return;
    }
    // Emptied before Dispose, so a call back into the manager finds no current action. The next
    // action starts on the following Update.
    ActionPtr done = std::move(m_current);
    m_current.reset();
    done->Dispose();
}

void ActionMgr::ShiftAction() {
    if (m_actions.empty()) return;
    m_current = std::move(m_actions.front());
    m_actions.erase(m_actions.begin());
    m_current->Prepare();
}

void ActionMgr::AddAction(ActionPtr act, bool immediately) {
    if (!act) return;
    if (m_current && !m_current->Finished()) {
        if (m_current->Filter(*act)) {
            act->Cancel();
            act->Dispose();
            return;
        }
        if (m_current->Replace(*act)) {
            ActionPtr replaced = std::move(m_current);
            m_current.reset();
            replaced->Cancel();
            replaced->Dispose();
        }
    }
    // The first queued action to filter or give way decides; a replacement takes over that slot,
    // whatever `immediately` says.
    for (ActionPtr& queued : m_actions) {
        if (queued->Filter(*act)) {
            act->Cancel();
            act->Dispose();
            return;
        }
        if (queued->Replace(*act)) {
            ActionPtr replaced = std::move(queued);
            queued = std::move(act);
            replaced->Cancel();
            replaced->Dispose();
            return;
        }
    }
    if (immediately) {
        m_actions.insert(m_actions.begin(), std::move(act));
    } else {
        m_actions.push_back(std::move(act));
    }
}

// Cancelled actions keep their place in the queue; one already finished when its turn comes is
// prepared and disposed of without an Update.
void ActionMgr::CancelActionByType(const std::string& type) {
    for (const ActionPtr& queued : m_actions) {
        if (queued->Type() == type) queued->Cancel();
    }
    if (m_current && m_current->Type() == type) m_current->Cancel();
}

ActionPtr ActionMgr::GetFirstActionByType(const std::string& type) const {
    if (m_current && m_current->Type() == type) return m_current;
    for (const ActionPtr& queued : m_actions) {
        if (queued->Type() == type) return queued;
    }
    return nullptr;
}

void ActionMgr::CleanActions() {
    if (m_current) m_current->Cancel();
    for (const ActionPtr& queued : m_actions) queued->Cancel();
    m_actions.clear();  // dropped without Dispose
}

void ActionMgr::Synchronization() {
    if (m_current) m_current->Synchronization();
    // Works from the back of the queue to the front.
    while (!m_actions.empty()) {
        ActionPtr last = m_actions.back();
        last->Prepare();
        last->Synchronization();
        m_actions.pop_back();
    }
}

void ActionMgr::Dispose() {
    std::vector<ActionPtr> queued;
    // Swapped out first, so an action added during a Dispose cannot disturb this loop.
    queued.swap(m_actions);
    for (const ActionPtr& a : queued) a->Dispose();
    if (m_current) {
        ActionPtr current = std::move(m_current);
        m_current.reset();
        current->Dispose();
    }
}
