#include "app/GameScenes.h"

#include "app/scenes/DriveTestScene.h"
#include "app/scenes/GarageScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/ServicesDemoScene.h"
#include "app/scenes/ShowRoomScene.h"
#include "app/scenes/ThemeScene.h"
#include "app/scenes/TrafficTestScene.h"
#include "app/scenes/UIDemoScene.h"
#include "engine/core/SceneManager.h"
#include "race/RaceScene.h"

void GameScenes::RegisterAll() {
    engine::SceneManager::Register("Empty", [] {});
    RegisterShowRoomScene();
    RegisterDriveTestScene();
    RegisterTrafficTestScene();
    RegisterUIDemoScene();
    RegisterThemeScene();
    RegisterServicesDemoScene();
    RaceScene::RegisterAll();
    RegisterMainMenuScene();
    RegisterGarageScene();
}
