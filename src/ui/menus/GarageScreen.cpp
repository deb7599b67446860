/*
 * Puts the garage together: first the 3D display, then one screen canvas whose widgets are linked
 * to each other through MainSceneUI and direct pointers. Creation order matters twice. Siblings
 * made later lie over earlier ones, which puts the swipe area at the bottom and the transition
 * block on top; and a widget must exist before another can be given its pointer, so the notice
 * follows the currency bar and is handed to the column's two panels afterwards.
 */
#include "ui/menus/GarageScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "foundation/GameConsts.h"
#include "ui/menus/BottomPanel.h"
#include "ui/menus/BottomPanelBuilder.h"
#include "ui/menus/CarUpgradePanel.h"
#include "ui/menus/CarUpgradePanelBuilder.h"
#include "ui/menus/GarageDisplayBuilder.h"
#include "ui/menus/LoadingPanelBuilder.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/MissionPanelBuilder.h"
#include "ui/menus/NicknamePanelBuilder.h"
#include "ui/menus/SettingPanelBuilder.h"
#include "ui/menus/ShortfallNotice.h"
#include "ui/menus/TopPanel.h"
#include "ui/menus/TopPanelBuilder.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

const Vec2 NOTICE{460.0f, 64.0f};
// Text and button take 300 + 124 = 424 of the pill's 460, which leaves 36 for the two side insets
// and the gap between them.
const Vec2 NOTICE_TEXT{300.0f, 40.0f};
const Vec2 NOTICE_BUTTON{124.0f, 50.0f};
constexpr float NOTICE_TOP = TopPanelBuilder::TOP + TopPanelBuilder::HEIGHT + Spacing::EDGE;  // under the currency bar

}  // namespace

void GarageScreen::Build() { BuildScreen(GarageDisplayBuilder::Build()); }

MainSceneUI* GarageScreen::BuildScreen(MainScene* display) {
    Canvas* canvas = ui::CreateCanvas("GarageCanvas", CanvasMode::Screen);
    GameObject* root = &canvas->Object();
    auto* screen = root->AddComponent<MainSceneUI>();
    // First child of the canvas, so the buttons created after it lie above it and get their taps;
    // a swipe reaches it only where nothing covers it.
    GarageDisplayBuilder::SwipeArea(root, display);
    const Column column = BottomColumn(root, screen);
    TopPanel* bar = TopPanelBuilder::Build(root, screen);
    ShortfallNotice* notice = Notice(root, bar);
    // Both panels can meet a purchase the balance does not cover, and they share this one notice.
    column.upgrades->notice = notice;
    column.bottom->notice = notice;
    screen->missionPanel = MissionPanelBuilder::Build(root);
    screen->settingPanel = SettingPanelBuilder::Build(root, screen);
    screen->nicknamePanel = NicknamePanelBuilder::Build(root);
    screen->loadingPanel = LoadingPanelBuilder::Build(root);
    // Has to stay the last child, or whatever is added after it would show through the transition.
    TransitionBlock(root, screen);
    return screen;
}

// Stacked from the bottom edge up, `Spacing::EDGE` apart and in from the sides.
GarageScreen::Column GarageScreen::BottomColumn(GameObject* canvas, MainSceneUI* screen) {
    UIElement* column = ui::CreateRect(canvas, "BottomColumn", Vec2(0.0f));
    column->StretchToParent();
    auto* layout = column->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->spacing = Spacing::EDGE;
    layout->padding = {Spacing::EDGE, Spacing::EDGE, 0.0f, Spacing::BOTTOM};
    // Packs the children against the bottom edge, so when the upgrade panel's height changes, it
    // grows upwards and the main button stays where it is.
    layout->mainAlign = UIAlign::End;
    // The upgrade panel is created with no size and relies on this for its width.
    layout->controlChildSize = true;
    Column c;
    c.upgrades = CarUpgradePanelBuilder::Build(&column->Object())->GetComponent<CarUpgradePanel>();
    c.bottom = BottomPanelBuilder::Build(&column->Object(), screen);
    return c;
}

// A pill: the message, and the currency bar's diamond video beside it, in a row.
ShortfallNotice* GarageScreen::Notice(GameObject* canvas, TopPanel* bar) {
    UIImage* pill = PanelBuilder::Panel(canvas, "ShortfallNotice", NOTICE, NOTICE.y * 0.5f);
    pill->outlineColour = Palette::DANGER;
    // Hung by its top middle, so NOTICE_TOP is the distance from the screen's top edge to the
    // pill's upper edge.
    Anchoring::Place(pill, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -NOTICE_TOP));
    GameObject* o = &pill->Object();
    o->SetActive(false);
    auto* row = o->AddComponent<UILayoutGroup>();
    row->direction = LayoutDirection::Horizontal;
    row->spacing = Spacing::GAP;
    row->padding = {Spacing::ROW_INSET, Spacing::TIGHT, 0.0f, 0.0f};
    row->crossAlign = UIAlign::Center;
    auto* notice = o->AddComponent<ShortfallNotice>();
    UIText* text = TextBuilder::Caption(o, "shortfallTxt", "", TypeScale::BODY, NOTICE_TEXT);
    text->alignX = TextAlignX::Left;
    // Lets a longer message shrink to the fixed 300 width instead of running into the button.
    text->autoShrink = true;
    // The label is built from the reward constant, so a reward of 20 would read "+20" and the text
    // follows any change to it.
    UIButton* ad = ButtonBuilder::Skinned(o, "shortfallAdBtn", "+" + std::to_string(GameConsts::GEM_AD_REWARD),
                                          NOTICE_BUTTON, ButtonSkin::VIDEO);
    ButtonBuilder::AddIcon(ad, IconKind::Video);
    notice->shortfallTxt = text;
    notice->shortfallAdBtn = ad;
    // The notice works with the currency bar, which is why the bar has to be built first.
    notice->topPanel = bar;
    return notice;
}

void GarageScreen::TransitionBlock(GameObject* canvas, MainSceneUI* screen) {
    UIImage* block = ui::CreateImage(canvas, "blockImg", Vec2(0.0f), Vec4(0.0f));
    block->GetComponent<UIElement>()->StretchToParent();
    // Off until a transition needs it: an active image over the full screen would take the taps
    // meant for the widgets below.
    block->Object().SetActive(false);
    screen->blockImg = block;
}
