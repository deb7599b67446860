/*
 * Spawns one pay pop for each successful overtake and keeps the newest in m_current, so that the
 * next success, a timeout or a break can send it off with Leave. OnStart subscribes only when the
 * race kind has both the streak sign and the race widgets; otherwise no signal arrives here. Pop
 * fills in the new instance's labels by child name and skips a label that isn't found.
 */
#include "ui/race/OvertakePops.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "race/GameManager.h"
#include "race/RaceView.h"
#include "ui/race/CarPop.h"
#include "ui/race/Overtake.h"

void OvertakePops::OnStart() {
    m_game = GameManager::Instance()->GetGame();
    if (!m_game || !m_game->Kind().hudStreak || !m_game->Kind().hudRaceWidgets) return;
    m_onOvertake = m_game->OnOvertake.Subscribe([this](OvertakeResult r, int v) { OnOvertakeHandler(r, v); });
}

void OvertakePops::OnDestroy() { m_onOvertake.Disconnect(); }

void OvertakePops::OnOvertakeHandler(OvertakeResult result, int value) {
    if (result == OvertakeResult::Success) {
        Pop(value);
    } else if (CarPop* held = m_current.Get()) {
        held->Leave();  // the streak ended: a break's effect takes the car's place
    }
}

void OvertakePops::Pop(int value) {
    if (!PayPopPrefab) return;
    if (CarPop* held = m_current.Get()) held->Leave();
    engine::GameObject* pop = engine::GameObject::Instantiate(*PayPopPrefab, &Object());
    if (engine::GameObject* pay = pop->FindChild("PayTxt")) {
        if (auto* text = pay->GetComponent<engine::UIText>()) text->SetText("+" + std::to_string(value));
    }
    // The fourth overtake in a row is back at 1, so its combo pill is hidden.
    const int combo = Overtake::ComboMultiplier(m_game ? m_game->ContinuousOvertake() : 1);
    if (engine::GameObject* pill = pop->FindChild("PopCombo")) {
        pill->SetActive(combo > 1);
        if (auto* text = pill->GetComponentInChildren<engine::UIText>(true)) {
            text->SetText("Combo x" + std::to_string(combo));
        }
    }
    m_current = pop->GetComponent<CarPop>();
}
