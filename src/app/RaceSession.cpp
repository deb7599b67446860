#include "app/RaceSession.h"

#include "app/MenuScript.h"

#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/Dispatcher.h"
#include "foundation/EventName.h"
#include "progression/UserModel.h"
#include "race/Game.h"
#include "race/GameManager.h"
#include "vehicles/CarPlayer.h"

using engine::EventLine;
using engine::EventLog;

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
    RunScriptActions();
}

void RaceSession::RunScriptActions() {
    if (!script) return;
    m_scriptTime += engine::Time::DeltaTime();
    const auto& actions = script->Actions();
    while (m_nextAction < actions.size() && actions[m_nextAction].time <= m_scriptTime) {
        const RaceAction& action = actions[m_nextAction++];
        Game* game = Game::Current();
        switch (action.kind) {
            case RaceAction::Kind::Dump: Dump(game); break;
            case RaceAction::Kind::Revive:
                if (game && game->Player() && game->Player()->Scrapped()) game->Revive();
                break;
            case RaceAction::Kind::End: engine::Engine::Current().RequestQuit(); return;
            case RaceAction::Kind::Swipe: MenuScript::Swipe(action.number); break;
            case RaceAction::Kind::Type: MenuScript::Type(action.text); break;
        }
    }
}

void RaceSession::Dump(const Game* game) {
    const CarPlayer* p = game ? game->Player() : nullptr;
    EventLine line("state");
    line.Int("level", game ? game->LevelTpl().ID : -1)
        .Int("type", game ? game->LevelTpl().Type : 0)
        .Int("diamonds", game ? game->DiamondGot() : 0)
        .Int("cards", game ? game->CardGot() : 0)
        .Int("streak", game ? game->ContinuousOvertake() : 0);
    if (p) {
        line.Float("z", p->Position().z)
            .Float("x", p->Position().x)
            .Float("speed", p->Speed())
            .Str("lane", p->DrivingLine == DrivingLineType::Left ? "Left" : "Right")
            .Float("health", p->Health());
    }
    line.Bool("gameOver", game && game->IsGameOver())
        .Bool("reached", p && p->Reached())
        .Bool("scrapped", p && p->Scrapped());
    EventLog::Write(line);
}

void RaceSession::OnGameOver(const std::any& param) {
    const Dispatcher::Param* p = Dispatcher::AsParam(param);
    if (m_ending) return;
    if (headless) {
        if (script) return;  // the script decides when the run ends
        m_ending = true;
        StartRoutine(EndHeadless());
    } else {
        m_ending = true;
        StartRoutine(RestartRace(p && p->intValue == 1));
    }
}

engine::Routine RaceSession::EndHeadless() {
    co_await engine::WaitForSeconds{HEADLESS_END_DELAY};
    engine::Engine::Current().RequestQuit();
}

engine::Routine RaceSession::RestartRace(bool won) {
    co_await engine::WaitForSecondsUnscaled{RESTART_DELAY};
    m_ending = false;
    if (won) {
        if (Game* game = Game::Current()) {
            game->CalcDiamondGotOnEnd();
            game->EscapeDoubleReward();
            UserModel::Instance().AddDiamonds(game->DiamondGot());
            UserModel::Instance().AddCards(game->CardGot());
        }
        UserModel::Instance().SetCurrentLevel(UserModel::Instance().CurrentLevel() + 1);
    }
    engine::Time::SetTimeScale(1.0f);
    GameManager::Instance()->StartGame();
}
