/*
 * Registers the builder that runs for GameManager::MAIN_SCENE. It makes the 3D display first
 * because the swipe area of the screen needs a pointer to it, then lays the interface out on one
 * canvas.
 */
#include "app/scenes/GarageScene.h"

#include "app/scenes/GarageParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UI.h"
#include "race/GameManager.h"
#include "ui/menus/MainSceneUI.h"

using namespace engine;

namespace {

void BuildScreen(MainScene* display) {
    Canvas* canvas = ui::CreateCanvas("GarageCanvas", CanvasMode::Screen);
    GameObject* root = &canvas->Object();
    auto* screen = root->AddComponent<MainSceneUI>();
    garage::BuildSwipeArea(root, display);
    garage::BuildUpgradePanel(root);
    garage::BuildBottomPanel(root, screen);
    garage::BuildTopPanel(root, screen);
    // BuildMissionPanel searches the canvas for "targetDiamond" as it runs, so parts that hold
    // that element have to be built before it.
    screen->missionPanel = garage::BuildMissionPanel(root);
    screen->settingPanel = garage::BuildSettingPanel(root, screen);
    screen->nicknamePanel = garage::BuildNicknamePanel(root);
    screen->loadingPanel = garage::BuildLoadingPanel(root);
    // Starts transparent and inactive, so a fade has to activate the object as well as raise the
    // alpha.
    UIImage* block = ui::CreateImage(root, "blockImg", Vec2(0.0f), Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    block->GetComponent<UIElement>()->StretchToParent();
    block->Object().SetActive(false);
    screen->blockImg = block;
}

}  // namespace

void RegisterGarageScene() {
    SceneManager::Register(GameManager::MAIN_SCENE, [] {
        MainScene* display = garage::BuildDisplay();
        BuildScreen(display);
    });
}
