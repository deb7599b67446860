#include "app/RaceSession.h"

#include "app/ScriptRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "vehicles/CarPlayer.h"

void RaceSession::OnStart() {
    Dispatcher::Instance().AddObserver(&Object(), EventName::GAME_OVER,
                                       [this](const std::any& param) { OnGameOver(param); });
    if (startsInRace) CheckRaceIsSetUp();
}

// The race scene was built before the first frame. Without a controller, a
// player car or a road there is no race to run (the errors above say why):
// the run ends at once with status 1 rather than idling to its time limit.
void RaceSession::CheckRaceIsSetUp() {
    const Game* game = Game::Current();
    const char* missing = !game                 ? "no race controller (the track could not be built)"
                          : !game->Player()     ? "no player car"
                          : !game->GetRoad()    ? "no road"
                                                : nullptr;
    if (!missing) return;
    engine::Log::Error(engine::Str("race: the race cannot be set up: ", missing));
    engine::Engine::Current().RequestQuit(SETUP_FAILED_STATUS);
}

void RaceSession::OnDestroy() { Dispatcher::Instance().RemoveObserver(&Object(), EventName::GAME_OVER); }

void RaceSession::OnUpdate() {
    if (Game* game = Game::Current(); game && autopilot) {
        if (CarPlayer* player = game->Player(); player && !player->IsAiDriving) player->IsAiDriving = true;
    }
    if (script) script->RunGameSteps();
}

// Headless without a script the run ends a second after the race does; a
// script, or the player in the window, decides what follows through the
// result panels.
void RaceSession::OnGameOver(const std::any&) {
    if (m_ending || !headless || script) return;
    m_ending = true;
    StartRoutine(EndHeadless());
}

engine::Routine RaceSession::EndHeadless() {
    co_await engine::WaitForSeconds{HEADLESS_END_DELAY};
    engine::Engine::Current().RequestQuit();
}
