/*
 * Keeps one message back until the service overlay exists, then sends it out as an event and a
 * toast and ignores later reports.
 */
#include "app/SaveNotice.h"

#include "engine/store/KeyValueStore.h"
#include "services/ServiceEvents.h"
#include "ui/services/ServiceOverlay.h"

std::shared_ptr<SaveNotice> SaveNotice::Watch(engine::KeyValueStore& store) {
    auto notice = std::make_shared<SaveNotice>();
    // The store may outlive the run: the listener keeps the notice alive.
    store.SetWriteFailureListener([notice](const std::string& reason) { notice->Tell(reason); });
    if (store.IsReadOnly()) notice->Tell(READ_ONLY_REASON);
    return notice;
}

void SaveNotice::Tell(const std::string& reason) {
    // The first reason wins: a refusal during the wait does not replace it, and after the toast
    // nothing more is accepted.
    if (m_told || m_pending) return;
    m_pending = PREFIX + reason;
    Flush();
}

void SaveNotice::Flush() {
    ServiceOverlay* overlay = ServiceOverlay::Find();
    if (!m_pending || !overlay) return;
    ServiceEvents::Toast(*m_pending);
    overlay->Toast(*m_pending);
    m_pending.reset();
    m_told = true;
}
