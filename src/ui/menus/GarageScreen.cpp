#include "ui/menus/GarageScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/menus/BottomPanelBuilder.h"
#include "ui/menus/CarUpgradePanelBuilder.h"
#include "ui/menus/GarageDisplayBuilder.h"
#include "ui/menus/LoadingPanelBuilder.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/MissionPanelBuilder.h"
#include "ui/menus/NicknamePanelBuilder.h"
#include "ui/menus/SettingPanelBuilder.h"
#include "ui/menus/TopPanelBuilder.h"
#include "ui/theme/Spacing.h"

using namespace engine;

void GarageScreen::Build() { BuildScreen(GarageDisplayBuilder::Build()); }

MainSceneUI* GarageScreen::BuildScreen(MainScene* display) {
    Canvas* canvas = ui::CreateCanvas("GarageCanvas", CanvasMode::Screen);
    GameObject* root = &canvas->Object();
    auto* screen = root->AddComponent<MainSceneUI>();
    GarageDisplayBuilder::SwipeArea(root, display);
    BottomColumn(root, screen);
    TopPanelBuilder::Build(root, screen);
    screen->missionPanel = MissionPanelBuilder::Build(root);
    screen->settingPanel = SettingPanelBuilder::Build(root, screen);
    screen->nicknamePanel = NicknamePanelBuilder::Build(root);
    screen->loadingPanel = LoadingPanelBuilder::Build(root);
    TransitionBlock(root, screen);
    return screen;
}

// Stacked from the bottom edge up, `Spacing::EDGE` apart and in from the sides.
void GarageScreen::BottomColumn(GameObject* canvas, MainSceneUI* screen) {
    UIElement* column = ui::CreateRect(canvas, "BottomColumn", Vec2(0.0f));
    column->StretchToParent();
    auto* layout = column->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->spacing = Spacing::EDGE;
    layout->padding = {Spacing::EDGE, Spacing::EDGE, 0.0f, Spacing::BOTTOM};
    layout->mainAlign = UIAlign::End;
    layout->controlChildSize = true;
    CarUpgradePanelBuilder::Build(&column->Object());
    BottomPanelBuilder::Build(&column->Object(), screen);
}

void GarageScreen::TransitionBlock(GameObject* canvas, MainSceneUI* screen) {
    UIImage* block = ui::CreateImage(canvas, "blockImg", Vec2(0.0f), Vec4(0.0f));
    block->GetComponent<UIElement>()->StretchToParent();
    block->Object().SetActive(false);
    screen->blockImg = block;
}
