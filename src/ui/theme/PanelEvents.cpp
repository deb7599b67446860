#include "ui/theme/PanelEvents.h"

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"

void PanelEvents::OnEnable() {
    m_shown = true;
    Write(true);
}

void PanelEvents::OnDisable() {
    if (!m_shown) return;
    m_shown = false;
    Write(false);
}

void PanelEvents::Write(bool shown) const {
    engine::EventLine line("panel");
    line.Str("name", name.empty() ? Object().Name() : name).Bool("shown", shown);
    engine::EventLog::Write(line);
}
