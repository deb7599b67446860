#include "race/GameManager.h"

#include "engine/core/SceneManager.h"
#include "engine/haptics/Haptics.h"
#include "progression/SetModel.h"
#include "progression/TemplateManager.h"
#include "progression/UserModel.h"
#include "race/RaceView.h"

void GameManager::OnStart() { m_loading = engine::GameObject::Find("Loading"); }

RaceView* GameManager::GetGame() const { return m_game.Get(); }

void GameManager::SetGame(RaceView* game) { m_game = game; }

int GameManager::LevelRowIndex(int level, int rows) {
    if (level < rows - 1) return level;
    return rows - 10 + (level - rows - 1) % 10;  // C++ % truncates, keeping the dividend's sign
}

const LevelTplData& GameManager::CurrentLevelTpl() const {
    const auto& rows = TemplateManager::Instance().levelTpls.dataArray;
    const int n = static_cast<int>(rows.size());
    static const LevelTplData none{};
    if (n == 0) return none;
    const int index = LevelRowIndex(UserModel::Instance().CurrentLevel(), n);
    // A table shorter than 12 rows breaks the cycle; the content check refuses it, and here
    // the first row stands in rather than reading outside the table.
    return index >= 0 && index < n ? rows[static_cast<std::size_t>(index)] : rows.front();
}

std::string GameManager::CurrentSceneName() const {
    return TRACK_SCENE_PREFIX + std::to_string(CurrentLevelTpl().Resid);
}

void GameManager::StartGame() { engine::SceneManager::Load(CurrentSceneName()); }

// Until the garage scene is registered, "the garage" is the race of the
// (new) current level.
void GameManager::LoadMainScene() {
    if (engine::SceneManager::IsRegistered(MAIN_SCENE)) {
        engine::SceneManager::Load(MAIN_SCENE);
    } else {
        StartGame();
    }
}

engine::Routine GameManager::LoadScene(std::string levelName) {
    auto load = engine::SceneManager::LoadAsync(levelName);
    if (load) load->SetAllowActivation(true);
    co_await engine::NextFrame{};
}

void GameManager::Vibrate() {
    if (SetModel::Instance().Vibrate()) engine::Haptics::Vibrate();
}

void GameManager::VibrateForRace() {
    const GameManager* manager = Instance();
    const RaceView* game = manager ? manager->GetGame() : nullptr;
    if (game && game->IsLoginScene) return;
    Vibrate();
}
