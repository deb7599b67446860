/*
 * Observes GAME_OVER from OnStart until OnDestroy and shows WinEffect when the race is won.
 */
#include "race/EndPoint.h"

#include "engine/core/GameObject.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"

void EndPoint::OnStart() {
    Dispatcher::Instance().AddObserver(&Object(), EventName::GAME_OVER,
                                       [this](const std::any& param) { OnGameOver(param); });
}

// The observer captures `this`, so it must not outlive the component.
void EndPoint::OnDestroy() { Dispatcher::Instance().RemoveObserver(&Object(), EventName::GAME_OVER); }

void EndPoint::OnGameOver(const std::any& param) {
    const Dispatcher::Param* p = Dispatcher::AsParam(param);
    // Game sends 1 for a win and 0 for a failure.
    if (!p || p->intValue != 1 || !WinEffect) return;
    WinEffect->SetActive(true);
    WinEffect.Reset();  // fires once per race
}
