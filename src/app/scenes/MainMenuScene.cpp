#include "app/scenes/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "progression/LevelTpl.h"
#include "race/GameManager.h"
#include "race/RaceScene.h"
#include "services/SDKBridgeReceiver.h"
#include "ui/start/StartScreen.h"

using namespace engine;

namespace {

constexpr const char* SCENE = "MainMenu";

}  // namespace

void RegisterMainMenuScene() {
    SceneManager::Register(SCENE, [] {
        RaceScene::Build(GameManager::Instance()->CurrentLevelTpl().Resid, true);
        // The race behind the start screen is a backdrop: no health, progress or pause button over it.
        if (GameObject* hud = GameObject::Find("HUD")) hud->SetActive(false);
        StartScreen::Build();
        // The bridge's object, addressed by name from the phone's side ("sdkBridge").
        GameObject::Create("SDKBridge")->AddComponent<SDKBridgeReceiver>();
    });
}
