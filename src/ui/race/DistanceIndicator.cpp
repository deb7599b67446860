/*
 * Turns the player car's z into a fraction of the road, then sizes the bar and places the cursor
 * from it.
 */
#include "ui/race/DistanceIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIElement.h"
#include "race/RaceView.h"
#include "race/GameManager.h"
#include "road/Road.h"
#include "vehicles/CarPlayer.h"

void DistanceIndicator::OnCreate() {
    // The full size has to be read before SetProgress(0) shrinks the bar, since later widths are
    // fractions of it.
    if (SelfProgress) m_defaultSize = m_progressSize = SelfProgress->Size();
    if (Cursor) m_cursorPt = Cursor->AnchoredPosition();
    SetProgress(0.0f);
}

void DistanceIndicator::OnStart() {
    RaceView* game = GameManager::Instance()->GetGame();
    if (!game) return;
    if (CarPlayer* player = game->Player()) m_player = &player->Object();
    if (Road* road = game->GetRoad()) m_length = road->Length();
}

void DistanceIndicator::OnUpdate() {
    // The road is measured from z = 0: at z = 50 on a length of 200 the bar is a quarter full.
    if (m_player && m_length > 0.0f) SetProgress(m_player->GetTransform().Position().z / m_length);
}

void DistanceIndicator::SetProgress(float percent) {
    m_progress = engine::math::Clamp01(percent);
    if (!SelfProgress) return;
    m_progressSize = engine::Vec2(m_progress * m_defaultSize.x, m_defaultSize.y);
    SelfProgress->SetSize(m_progressSize);
    if (Cursor) Cursor->SetAnchoredPosition(engine::Vec2(SelfProgress->AnchoredPosition().x + m_progressSize.x, m_cursorPt.y));
}
