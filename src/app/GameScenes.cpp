/*
 * Fills the scene manager's table of named scene builders, which must happen before a scene is
 * loaded by name.
 */
#include "app/GameScenes.h"

#include "app/scenes/DriveTestScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/ServicesDemoScene.h"
#include "app/scenes/ShowRoomScene.h"
#include "app/scenes/ThemeScene.h"
#include "app/scenes/TrafficTestScene.h"
#include "app/scenes/UIDemoScene.h"
#include "engine/core/SceneManager.h"
#include "race/GameManager.h"
#include "race/RaceScene.h"
#include "ui/menus/GarageScreen.h"

void GameScenes::RegisterAll() {
    // Builds nothing, so PictureMaker can load it and place its own models and camera.
    engine::SceneManager::Register("Empty", [] {});
    RegisterShowRoomScene();
    RegisterDriveTestScene();
    RegisterTrafficTestScene();
    RegisterUIDemoScene();
    RegisterThemeScene();
    RegisterServicesDemoScene();
    RaceScene::RegisterAll();
    RegisterMainMenuScene();
    engine::SceneManager::Register(GameManager::MAIN_SCENE, [] { GarageScreen::Build(); });
}
