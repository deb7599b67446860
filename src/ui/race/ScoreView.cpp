#include "ui/race/ScoreView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "race/GameManager.h"
#include "race/RaceView.h"

void ScoreView::OnStart() {
    m_game = GameManager::Instance()->GetGame();
    const bool shown = m_game && m_game->Kind().hasOutcome && !m_game->Kind().hudGems;
    Object().SetActive(shown);
    if (!shown) return;
    m_target = m_game->DiamondGot();
    Show(m_target);
}

void ScoreView::OnUpdate() {
    if (!m_game) return;
    const int now = m_game->DiamondGot();
    if (now == m_target) return;
    m_target = now;
    m_tween.Kill();
    m_tween = engine::Tween::Count([this] { return m_shown; }, [this](int v) { Show(v); }, m_target, COUNT_TIME)
                  .SetTarget(this);
}

void ScoreView::Show(int value) {
    m_shown = value;
    if (scoreTxt) scoreTxt->SetText(std::to_string(value));
}
