/*
 * Assembles the upgrade panel from the outside in. Build makes the panel with its vertical layout,
 * Row makes one property's line, and Bars and RightEnd fill that line, storing the widgets they
 * create in the row's CarUpgradeItem. The panel and each row are switched off while they are being
 * filled and on again at the end, so their components start with their references in place. Inside
 * a row everything is anchored by hand to the left or right edge, so a wider panel only opens the
 * gap between the bars and the price.
 */
#include "ui/menus/CarUpgradePanelBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "progression/TemplateManager.h"
#include "ui/menus/AttentionPulse.h"
#include "ui/menus/CarUpgradeItem.h"
#include "ui/menus/CarUpgradePanel.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

constexpr float RADIUS = 24.0f;
constexpr float PADDING_TOP = 6.0f;
constexpr float PADDING_BOTTOM = 14.0f;
const Vec2 NAME{400.0f, 44.0f};
constexpr float ICON = 32.0f;
constexpr float ICON_X = 18.0f;     // the icon's middle from the row's left edge
constexpr float LABEL_X = 42.0f;
const Vec2 LABEL{100.0f, 30.0f};
constexpr float BARS_X = 140.0f;
const Vec2 BAR{196.0f, 16.0f};
constexpr float BUTTON = 52.0f;     // the "+" and the advertisement button
// Larger than the button by 12, so a rim of 6 shows on each side of it.
constexpr float GLOW = 64.0f;       // behind the "+" of an affordable upgrade
const Vec2 COST{72.0f, 36.0f};
constexpr float COST_GEM = 24.0f;
// The diamond is centred 16 into this gap and is 24 wide, so it fills 4 to 28 of the 36 and leaves
// 8 before the button.
constexpr float COST_GEM_ROOM = 36.0f;  // between the price and the button: its diamond
constexpr float COST_GEM_X = 16.0f;     // the diamond's middle from the price's right edge
const Vec2 MAX_FLAG{132.0f, 44.0f};
constexpr float START_MARGIN = 0.6f;

}  // namespace

// Four bars from the left edge: the track, the car's level-10 value, the
// next level, the current value, and the level-0 value over it.
UIImage* CarUpgradePanelBuilder::Bar(GameObject* parent, const std::string& name, const Vec4& top, const Vec4& bottom) {
    // A corner radius of half the height, 8 for a bar 16 high, gives fully round ends.
    UIImage* bar = ui::CreateImage(parent, name, BAR, top, BAR.y * 0.5f);
    bar->gradient = true;
    bar->gradientBottom = bottom;
    bar->catchesPointer = false;
    // Anchor and pivot both sit at the left middle, so a change of width moves only the right end
    // and the layered bars keep a common start.
    Anchoring::Place(bar, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f));
    return bar;
}

void CarUpgradePanelBuilder::Bars(GameObject* row, CarUpgradeItem* item) {
    UIElement* bars = ui::CreateRect(row, "Bars", BAR);
    Anchoring::Place(bars, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(BARS_X, 0.0f));
    GameObject* b = &bars->Object();
    // Creation order is the layering order: each later bar lies over the earlier ones, so a bar
    // created too late would cover a shorter value beneath it. The track is not handed to the item
    // and keeps its full length.
    Bar(b, "Track", Palette::TRACK, Palette::TRACK);
    item->TopProgressImg = Bar(b, "TopProgressImg", Palette::BAR_TOP, Palette::BAR_TOP_DEEP);
    item->ProgressTipImg = Bar(b, "ProgressTipImg", Palette::BAR_NEXT, Palette::BAR_NEXT_DEEP);
    item->ProgressImg = Bar(b, "ProgressImg", Palette::BAR_VALUE, Palette::BAR_VALUE_DEEP);
    item->ProgressDefaultImg = Bar(b, "ProgressDefaultImg", Palette::BAR_BASE, Palette::BAR_BASE_DEEP);
}

// The price, and one of the "+", the advertisement button and the max flag, all at the right end.
void CarUpgradePanelBuilder::RightEnd(GameObject* o, CarUpgradeItem* item) {
    const Vec2 end(1.0f, 0.5f);
    // Created before the button, so that it lies behind it.
    UIImage* glow = ui::CreateImage(o, "UpgradeEff", Vec2(GLOW), Palette::GLOW, GLOW * 0.5f);
    glow->catchesPointer = false;
    glow->shadow = true;
    glow->shadowColour = Palette::GLOW_SHADOW;
    glow->shadowOffset = Vec2(0.0f);
    glow->shadowSoftness = 14.0f;
    // The button's right edge is HAIRLINE in from the row's end, so half a button further left is
    // its middle; the glow is centred there and pulses evenly around it.
    Anchoring::Place(glow, end, Vec2(0.5f), Vec2(-Spacing::HAIRLINE - BUTTON * 0.5f, 0.0f));
    auto* pulse = glow->Object().AddComponent<AttentionPulse>();
    pulse->scale = 1.12f;
    pulse->halfPeriod = 0.6f;
    item->UpgradeEff = &glow->Object();

    UIText* cost = TextBuilder::Caption(o, "CostTxt", "0", TypeScale::LABEL, COST);
    // Right alignment keeps the last digit next to the diamond however long the price is.
    cost->alignX = TextAlignX::Right;
    Anchoring::Place(cost, end, end, Vec2(-Spacing::HAIRLINE - BUTTON - COST_GEM_ROOM, 0.0f));
    item->CostTxt = cost;
    // A child of the price text, placed from its right edge, so it moves along with the price.
    Anchoring::Place(Icons::Create(&cost->Object(), "Icon", IconKind::Diamond, COST_GEM), end, Vec2(0.5f),
                     Vec2(COST_GEM_X, 0.0f));

    UIButton* upgrade = ButtonBuilder::Skinned(o, "UpgradeBtn", "+", Vec2(BUTTON), ButtonSkin::SUCCESS, TypeScale::BUTTON_LARGE);
    Anchoring::Place(upgrade, end, end, Vec2(-Spacing::HAIRLINE, 0.0f));
    upgrade->onClick.AddListener(item, [item] { item->OnUpgradeBtnClick(); });
    item->UpgradeBtn = &upgrade->Object();
    item->UpgradeBtnSkins = {ButtonSkin::SUCCESS, ButtonSkin::DISABLED};
    // Same size and place as the "+", so the item can swap the two without anything else in the
    // row shifting.
    UIButton* ad = ButtonBuilder::Round(o, "AdBtn", IconKind::Video, BUTTON, ButtonSkin::VIDEO);
    Anchoring::Place(ad, end, end, Vec2(-Spacing::HAIRLINE, 0.0f));
    ad->onClick.AddListener(item, [item] { item->OnAdBtnClick(); });
    item->AdBtn = &ad->Object();

    // At 132 wide the flag reaches back over the button (52), the diamond's gap (36) and 44 of the
    // price's 72, so it would overlap them if they were left showing.
    UIImage* max = ui::CreateImage(o, "MaxFlag", MAX_FLAG, ButtonSkin::BONUS.top, MAX_FLAG.y * 0.5f);
    ButtonSkin::BONUS.ApplyTo(*max);
    Anchoring::Place(max, end, end, Vec2(-Spacing::HAIRLINE, 0.0f));
    UIText* maxText = TextBuilder::Caption(&max->Object(), "Text", "MAX", TypeScale::BUTTON, MAX_FLAG - Vec2(12.0f, 4.0f));
    Anchoring::Place(maxText, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, TypeScale::LIFT));
    item->MaxFlag = &max->Object();
}

CarUpgradeItem* CarUpgradePanelBuilder::Row(GameObject* panel, const std::string& name, const std::string& label,
                                            IconKind icon, CarPorpertyType type, int startValue) {
    // The width of zero is a placeholder: the panel's layout controls its children's size and
    // stretches the row, while the height is fixed here.
    UIElement* row = ui::CreateRect(panel, name, Vec2(0.0f, ROW_HEIGHT));
    row->Object().SetActive(false);  // the item takes its bar size when it first becomes active
    GameObject* o = &row->Object();
    Anchoring::Place(Icons::Create(o, "Icon", icon, ICON, Palette::TEXT_DIM), Vec2(0.0f, 0.5f), Vec2(0.5f),
                     Vec2(ICON_X, 0.0f));
    UIText* caption = TextBuilder::Label(o, "Label", label, TypeScale::BODY, LABEL, Palette::TEXT_DIM);
    caption->alignX = TextAlignX::Left;
    Anchoring::Place(caption, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(LABEL_X, 0.0f));
    auto* item = o->AddComponent<CarUpgradeItem>();
    Bars(o, item);
    RightEnd(o, item);
    // Type and start value are set while the row is still off, so the item has them before its
    // first view update.
    item->type = type;
    item->StartValue = startValue;
    o->SetActive(true);
    return item;
}

// The pointer to member picks the column, so one loop serves speed, handling and armour.
int CarUpgradePanelBuilder::StartValueOf(float CarTplData::*base) {
    float lowest = 1e9f;
    for (const CarTplData& row : TemplateManager::Instance().carTpls.dataArray) lowest = std::min(lowest, row.*base);
    // The fraction is cut off: a lowest base value of 52 gives 31.2 and so returns 31. If lowest
    // is still at its starting 1e9, as with an empty table, the result is 0.
    return lowest >= 1e9f ? 0 : static_cast<int>(lowest * START_MARGIN);
}

GameObject* CarUpgradePanelBuilder::Build(GameObject* column) {
    UIImage* panel = PanelBuilder::Panel(column, "CarUpgradePanel", Vec2(0.0f), RADIUS);
    GameObject* o = &panel->Object();
    o->SetActive(false);
    auto* layout = o->AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->padding = {Spacing::EDGE, Spacing::EDGE, PADDING_TOP, PADDING_BOTTOM};
    // Gives the rows, created with no width, the panel's inner width.
    layout->controlChildSize = true;
    layout->fitContent = true;
    auto* upgrades = o->AddComponent<CarUpgradePanel>();
    UIText* name = TextBuilder::Caption(o, "CarName", "", TypeScale::HEADING, NAME, Palette::GOLD);
    upgrades->CarName = name;
    upgrades->SpeedItem = Row(o, "SpeedItem", "Speed", IconKind::Speed, CarPorpertyType::Speed, StartValueOf(&CarTplData::Basespeed));
    upgrades->HandlingItem = Row(o, "HandlingItem", "Handling", IconKind::Handling, CarPorpertyType::Handling,
                                 StartValueOf(&CarTplData::Basehandling));
    upgrades->ArmorItem =
        Row(o, "ArmorItem", "Armour", IconKind::Armor, CarPorpertyType::Armor, StartValueOf(&CarTplData::Basearmor));
    // Switched on last, because the panel's OnStart subscribes only to items that are already
    // linked; one assigned after it would never report its clicks.
    o->SetActive(true);
    return o;
}
