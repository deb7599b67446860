/*
 * Mirrors the race's diamond total in a label: enabling snaps to the current total and subscribes,
 * and each gem signal then restarts one counting tween.
 */
#include "ui/race/GemsView.h"

#include <string>

#include "engine/ui/UIText.h"
#include "race/RaceView.h"
#include "race/GameManager.h"

void GemsView::OnEnable() {
    m_game = GameManager::Instance()->GetGame();
    m_count = m_game ? m_game->DiamondGot() : 0;
    Show();
    if (m_game) m_onGem = m_game->OnGemCollect.Subscribe([this] { OnGemCollect(); });
}

void GemsView::OnDisable() { m_onGem.Disconnect(); }

void GemsView::OnGemCollect() {
    if (!m_game) return;
    m_tween.Kill();
    // The new count starts from m_count, the number on screen, so a gem that comes mid-count
    // carries on rather than jumping.
    m_tween = engine::Tween::Count([this] { return m_count; },
                                   [this](int v) {
                                       m_count = v;
                                       Show();
                                   },
                                   m_game->DiamondGot(), COUNT_TIME)
                  .SetTarget(this);
}

void GemsView::Show() {
    if (numTxt) numTxt->SetText(std::to_string(m_count));
}
