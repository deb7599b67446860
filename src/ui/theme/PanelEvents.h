#pragma once
// Writes {"event":"panel","name":..,"shown":..} to the events file each time
// the panel it sits on is shown or hidden, so that scripts and tests can
// follow the screens. The panel's hiding at the start of its scene is not
// reported: only changes after it was first shown, and not its going with
// its scene. `name` defaults to the
// object's name.
#include <string>

#include "engine/core/Component.h"

class PanelEvents : public engine::ComponentOf<PanelEvents> {
public:
    std::string name;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Write(bool shown) const;

    bool m_shown = false;
};
