/*
 * Polls the race's diamond total each frame and, on a change, replaces the running count with one
 * towards the new total. The overtake signal only sets a flag, which the next change turns into a
 * delay and then clears.
 */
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
    // Shown at once, without a count, so only later changes are animated.
    m_target = m_game->DiamondGot();
    Show(m_target);
    // Overtake pops fly where the streak sign shows (general levels).
    if (m_game->Kind().hudStreak) {
        m_onOvertake = m_game->OnOvertake.Subscribe([this](OvertakeResult r, int) {
            if (r == OvertakeResult::Success) m_overtakePaid = true;
        });
    }
}

void ScoreView::OnDestroy() { m_onOvertake.Disconnect(); }

void ScoreView::OnUpdate() {
    if (!m_game) return;
    const int now = m_game->DiamondGot();
    if (now == m_target) return;
    m_target = now;
    m_tween.Kill();
    // The start is read from m_shown, so a count cut short goes on from the number on screen: at
    // 12 on the way to 15, a new total of 20 counts from 12 to 20.
    m_tween = engine::Tween::Count([this] { return m_shown; }, [this](int v) { Show(v); }, m_target, COUNT_TIME)
                  .SetDelay(m_overtakePaid ? OVERTAKE_DELAY : 0.0f)
                  .SetTarget(this);
    m_overtakePaid = false;
}

void ScoreView::Show(int value) {
    m_shown = value;
    if (scoreTxt) scoreTxt->SetText(std::to_string(value));
}
