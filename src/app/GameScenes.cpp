#include "app/GameScenes.h"

#include "app/scenes/DriveTestScene.h"
#include "app/scenes/ShowRoomScene.h"
#include "engine/core/SceneManager.h"

void GameScenes::RegisterAll() {
    engine::SceneManager::Register("Empty", [] {});
    RegisterShowRoomScene();
    RegisterDriveTestScene();
}
