#include "app/GameScenes.h"

#include "engine/core/SceneManager.h"

void GameScenes::RegisterAll() {
    engine::SceneManager::Register("Empty", [] {});
}
