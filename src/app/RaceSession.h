#pragma once
// Runs races for one launch, across scene loads: sets the autopilot on every
// race's player car when asked, runs the game steps of a --script (dumps,
// revives, reads, profiles, screenshots), and ends headless runs. Headless without a script the run ends one second of
// game time after "gameOver"; otherwise the race's result panels (and the
// script's taps) decide what follows.
#include <any>

#include "engine/core/Component.h"

class Game;
class ScriptRunner;

class RaceSession : public engine::ComponentOf<RaceSession> {
public:
    static constexpr float HEADLESS_END_DELAY = 1.0f;  // game seconds after "gameOver"
    static constexpr int SETUP_FAILED_STATUS = 1;      // exit status of a race that cannot be set up

    bool headless = true;
    bool autopilot = false;
    bool startsInRace = true;  // the first scene is a race, which must be set up
    ScriptRunner* script = nullptr;  // the run's input source, owned by the input module

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CheckRaceIsSetUp();
    void OnGameOver(const std::any& param);
    engine::Routine EndHeadless();

    bool m_ending = false;
};
