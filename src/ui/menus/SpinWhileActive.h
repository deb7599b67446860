#pragma once
// Holds the Spinner on its object still while the player is idle
// (PlayerIdle), so a locked car's padlock rests on a garage left alone, and
// lets it turn again at the next touch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/menus/PlayerIdle.h"

class Spinner;

class SpinWhileActive : public engine::ComponentOf<SpinWhileActive> {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<Spinner> m_spinner;
    PlayerIdle m_idle;
};
