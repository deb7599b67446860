#include "app/scenes/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "race/GameManager.h"
#include "services/SDKBridge.h"
#include "services/SDKMgr.h"

using namespace engine;

namespace {

void BuildMainMenu() {
    GameObject::Create("SDKBridge")->AddComponent<SDKBridge>();
    GameObject::Create("Camera")->AddComponent<Camera>();
    Canvas* canvas = ui::CreateCanvas("StartCanvas", CanvasMode::Screen);
    UIText* title = ui::CreateText(&canvas->Object(), "Title", "Kestrova", 56.0f, Vec2(480.0f, 80.0f));
    title->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0.0f, 160.0f));
    UIButton* login = ui::CreateButton(&canvas->Object(), "loginBtn", "Start", Vec2(260.0f, 72.0f),
                                       Vec4(1.0f, 0.52f, 0.16f, 1.0f));
    login->GetComponent<UIElement>()->SetAnchoredPosition(Vec2(0.0f, -200.0f));
    login->onClick.AddListener(login, [] {
        if (SDKMgr* services = SDKMgr::Instance()) {
            services->doLogin([](bool) { GameManager::Instance()->StartGame(); }, true);
        }
    });
}

}  // namespace

void RegisterMainMenuScene() { SceneManager::Register("MainMenu", BuildMainMenu); }
