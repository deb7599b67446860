#include "app/scenes/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "progression/LevelTpl.h"
#include "race/GameManager.h"
#include "race/RaceScene.h"
#include "services/SDKBridgeReceiver.h"
#include "ui/menus/MenuLook.h"
#include "ui/menus/StartSceneUI.h"

using namespace engine;

namespace {

constexpr const char* SCENE = "MainMenu";

void BuildTitle(GameObject* canvas) {
    // A shade from the top edge that fades out under the tagline: the title reads on any sky, and no bare
    // strip of sky is left above it on tall screens.
    UIImage* band = ui::CreateImage(canvas, "TitleBand", Vec2(0.0f, 500.0f), Vec4(0.03f, 0.04f, 0.1f, 0.85f));
    MenuLook::StretchX(band, 0.0f, 500.0f, true, 0.0f);
    band->gradient = true;
    band->gradientBottom = Vec4(0.03f, 0.04f, 0.1f, 0.0f);
    band->catchesPointer = false;
    UIText* title = MenuLook::Caption(&band->Object(), "Title", "KESTROVA", 76.0f, Vec2(520.0f, 100.0f), MenuLook::GOLD);
    title->outlineWidth = 6.0f;
    MenuLook::Place(title, Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -190.0f));
    UIText* tagline = MenuLook::Caption(&band->Object(), "Tagline", "Hold to overtake. Release to get back.", 22.0f,
                                        Vec2(500.0f, 32.0f), Vec4(1.0f), false);
    tagline->outlineWidth = 2.0f;
    MenuLook::Place(tagline, Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -260.0f));
}

void BuildScreen() {
    Canvas* canvas = ui::CreateCanvas("StartCanvas", CanvasMode::Screen);
    GameObject* root = &canvas->Object();
    BuildTitle(root);
    UIButton* login = MenuLook::Button(root, "loginBtn", "Play", Vec2(320.0f, 96.0f), MenuLook::ACCENT, 44.0f);
    MenuLook::Place(login, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 150.0f));
    Tween::Scale(login->GetTransform(), 1.05f, 0.6f).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    root->AddComponent<StartSceneUI>()->loginBtn = login;
}

}  // namespace

void RegisterMainMenuScene() {
    SceneManager::Register(SCENE, [] {
        RaceScene::Build(GameManager::Instance()->CurrentLevelTpl().Resid, true);
        // The race behind the start screen is a backdrop: no health, progress or pause button over it.
        if (GameObject* hud = GameObject::Find("HUD")) hud->SetActive(false);
        BuildScreen();
        // The bridge's object, addressed by name from the phone's side ("sdkBridge").
        GameObject::Create("SDKBridge")->AddComponent<SDKBridgeReceiver>();
    });
}
