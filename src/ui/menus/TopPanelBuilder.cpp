/*
 * Lays out the currency bar and connects it to a TopPanel component. Build makes a band along the
 * top and two rows that both stretch over all of it, one filled from the left with the balance
 * pills, the other from the right with the window buttons. CounterPill returns the parts of a pill
 * that Build still needs: the label, the video button and the icon. The video buttons get their
 * listeners here, while TopPanel::OnStart attaches those of the missions and settings buttons.
 */
#include "ui/menus/TopPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/TopPanel.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

constexpr float PILL_HEIGHT = 50.0f;
constexpr float DIAMONDS_WIDTH = 186.0f;
constexpr float CARDS_WIDTH = 138.0f;
constexpr float PILL_ICON = 38.0f;
// With a size of 38 the icon spans 7 to 45, 5 short of the balance at COUNT_X.
constexpr float PILL_ICON_X = 26.0f;  // the icon's middle from the pill's left end
constexpr float COUNT_X = 50.0f;      // the balance's left edge
// 50 before the balance and 42 for the button, plus 4 for the gaps around the button. The diamond
// balance gets 186 - 96 = 90 units, the card balance 138 - 96 = 42.
constexpr float COUNT_ROOM = 96.0f;   // the pill's width less the balance's: icon and button
constexpr float PILL_BUTTON = 42.0f;
constexpr float WINDOW_BUTTON = 56.0f;

}  // namespace

// A row of the bar's children, from its left or right end, `Spacing::GAP` apart.
GameObject* TopPanelBuilder::Row(GameObject* bar, const std::string& name, bool right) {
    UIElement* row = ui::CreateRect(bar, name, Vec2(0.0f));
    row->StretchToParent();
    auto* layout = row->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Horizontal;
    layout->spacing = Spacing::GAP;
    layout->mainAlign = right ? UIAlign::End : UIAlign::Start;
    layout->crossAlign = UIAlign::Center;
    return &row->Object();
}

TopPanelBuilder::Pill TopPanelBuilder::CounterPill(GameObject* row, const std::string& name, const std::string& countName,
                                                   const std::string& adName, IconKind icon, float width) {
    UIImage* pill = ui::CreateImage(row, name, Vec2(width, PILL_HEIGHT), Palette::PANEL_INSET, PILL_HEIGHT * 0.5f);
    GameObject* o = &pill->Object();
    UIImage* glyph = Icons::Create(o, "Icon", icon, PILL_ICON);
    Anchoring::Place(glyph, Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(PILL_ICON_X, 0.0f));
    UIText* count = TextBuilder::Caption(o, countName, "0", TypeScale::COUNTER, Vec2(width - COUNT_ROOM, PILL_HEIGHT - Spacing::HAIRLINE),
                                         Palette::GOLD);
    count->alignX = TextAlignX::Left;
    // The balance has no upper length here, so a long number shrinks instead of running under the
    // video button.
    count->autoShrink = true;
    Anchoring::Place(count, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(COUNT_X, TypeScale::LIFT));
    UIButton* ad = ButtonBuilder::Round(o, adName, IconKind::Video, PILL_BUTTON, ButtonSkin::VIDEO);
    Anchoring::Place(ad, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-Spacing::HAIRLINE, 0.0f));
    return {count, ad, &glyph->Object()};
}

TopPanel* TopPanelBuilder::Build(GameObject* canvas, MainSceneUI* screen) {
    UIElement* bar = ui::CreateRect(canvas, "TopPanel", Vec2(0.0f, HEIGHT));
    Anchoring::TopBand(bar, HEIGHT, TOP, Spacing::EDGE);
    GameObject* o = &bar->Object();
    auto* top = o->AddComponent<TopPanel>();
    GameObject* balances = Row(o, "Balances", false);
    const Pill diamonds = CounterPill(balances, "Diamonds", "DiamondTxt", "diamondAdBtn", IconKind::Diamond, DIAMONDS_WIDTH);
    const Pill cards = CounterPill(balances, "Cards", "CardTxt", "cardAdBtn", IconKind::Card, CARDS_WIDTH);
    // Both pills name their icon "Icon"; the diamond one gets a name of its own so that it can be
    // found as the flight's target.
    diamonds.icon->SetName("targetDiamond");
    // The labels, the two window buttons and the screen must be set before TopPanel::OnStart runs:
    // it skips a label or button that is null and does not come back to it.
    top->DiamondTxt = diamonds.count;
    top->CardTxt = cards.count;
    diamonds.adButton->onClick.AddListener(top, [top] { top->GetDiamondByAD(); });
    cards.adButton->onClick.AddListener(top, [top] { top->GetCardByAD(); });
    GameObject* windows = Row(o, "Windows", true);
    top->missionBtn = ButtonBuilder::Round(windows, "missionBtn", IconKind::Missions, WINDOW_BUTTON, ButtonSkin::SECONDARY);
    top->settingBtn = ButtonBuilder::Round(windows, "settingBtn", IconKind::Gear, WINDOW_BUTTON, ButtonSkin::SECONDARY);
    top->mainSceneUI = screen;
    return top;
}
