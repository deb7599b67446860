#include "app/scenes/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "race/GameManager.h"
#include "services/SDKBridge.h"
#include "services/SDKMgr.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/TextBuilder.h"
#include "ui/theme/TypeScale.h"

using namespace engine;

namespace {

void BuildMainMenu() {
    GameObject::Create("SDKBridge")->AddComponent<SDKBridge>();
    GameObject::Create("Camera")->AddComponent<Camera>();
    Canvas* canvas = ui::CreateCanvas("StartCanvas", CanvasMode::Screen);
    UIText* title = TextBuilder::Caption(&canvas->Object(), "Title", "Kestrova", TypeScale::NUMBER_HERO,
                                         Vec2(480.0f, 80.0f));
    Anchoring::Place(title, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 160.0f));
    UIButton* login = ButtonBuilder::Primary(&canvas->Object(), "loginBtn", "Start");
    Anchoring::Place(login, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 180.0f));
    login->onClick.AddListener(login, [] {
        if (SDKMgr* services = SDKMgr::Instance()) {
            services->doLogin([](bool) { GameManager::Instance()->StartGame(); }, true);
        }
    });
}

}  // namespace

void RegisterMainMenuScene() { SceneManager::Register("MainMenu", BuildMainMenu); }
