#include "ui/theme/PanelEvents.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"

void PanelEvents::OnEnable() {
    m_shown = true;
    Write(true);
}

// A panel that goes with its scene (or the run) is not reported hidden:
// only one that was hidden while its scene lives on.
void PanelEvents::OnDisable() {
    if (!m_shown || Object().ActiveInHierarchy()) return;
    m_shown = false;
    Write(false);
}

void PanelEvents::Write(bool shown) const {
    engine::EventLine line("panel");
    line.Str("name", name.empty() ? Object().Name() : name).Bool("shown", shown);
    engine::EventLog::Write(line);
}
