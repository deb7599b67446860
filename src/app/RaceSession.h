#pragma once
// Runs races for one launch, across scene loads: sets the autopilot on every
// race's player car when asked, plays a --script, writes state dumps, and
// decides what follows the end of a race. Headless without a script the run
// ends one second of game time after "gameOver"; in the window the race
// restarts three seconds after it ended (a won race first pays its diamonds
// and moves on to the next level).
#include <any>
#include <optional>

#include "app/RaceScript.h"
#include "engine/core/Component.h"

class Game;

class RaceSession : public engine::ComponentOf<RaceSession> {
public:
    static constexpr float HEADLESS_END_DELAY = 1.0f;  // game seconds after "gameOver"
    static constexpr float RESTART_DELAY = 3.0f;       // real seconds after "gameOver"
    static constexpr int SETUP_FAILED_STATUS = 1;      // exit status of a race that cannot be set up

    bool headless = true;
    bool autopilot = false;
    bool startsInRace = true;  // the first scene is a race, which must be set up
    std::optional<RaceScript> script;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Writes the race state line of the events file.
    static void Dump(const Game* game);

private:
    void CheckRaceIsSetUp();
    void OnGameOver(const std::any& param);
    void RunScriptActions();
    engine::Routine EndHeadless();
    engine::Routine RestartRace(bool won);

    std::size_t m_nextAction = 0;
    float m_scriptTime = 0.0f;
    bool m_ending = false;
};
