#pragma once
// The one object that outlives every scene: picks the level row to race next,
// names and loads the race scene for it, loads the garage, holds the race
// controller of the scene being raced, and gates haptic feedback on the
// player's setting.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SingletonMono.h"

class RaceView;
struct LevelTplData;

class GameManager : public SingletonMono<GameManager> {
public:
    static constexpr const char* MAIN_SCENE = "Main";
    static constexpr const char* TRACK_SCENE_PREFIX = "Track";

    void OnStart() override;

    // The race controller of the scene being raced (race/Game.h: Game::Current() for the whole of it).
    RaceView* GetGame() const;
    void SetGame(RaceView* game);

    // The level row to race next. Past the table's second-to-last row the last
    // ten rows are raced in a cycle (the table needs at least 12 rows).
    const LevelTplData& CurrentLevelTpl() const;
    // The row index CurrentLevelTpl takes for player level `level` of a table of `rows` rows.
    static int LevelRowIndex(int level, int rows);
    std::string CurrentSceneName() const;

    void StartGame();
    void LoadMainScene();
    engine::Routine LoadScene(std::string levelName);
    // The default vibration, when the vibration setting is on.
    static void Vibrate();
    // A race's vibration: as Vibrate, but none from the start screen's
    // background race, where nobody is playing.
    static void VibrateForRace();

    engine::GameObject* LoadingObject() const { return m_loading.Get(); }

private:
    engine::Ref<engine::GameObject> m_loading;
    engine::Ref<RaceView> m_game;
};
