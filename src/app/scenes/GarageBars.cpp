/*
 * Builds three parts of the garage screen in code: the counters along the top, the upgrade panel,
 * and the car dock with the large buttons below it. Each function in the garage namespace adds a
 * controller component to its root object, creates the images, texts and buttons through the ui
 * and MenuLook helpers, and stores them in the controller's fields, which is how the controller
 * reaches them later. Clicks go the other way, through listeners that capture the controller's
 * pointer. Creation order matters throughout, since later siblings are drawn over earlier ones.
 */
#include "app/scenes/GarageParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "foundation/ResManager.h"
#include "progression/CarInfo.h"
#include "progression/CarsModel.h"
#include "progression/TemplateManager.h"
#include "ui/menus/BottomPanel.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/CarItem.h"
#include "ui/menus/CarUpgradeItem.h"
#include "ui/menus/CarUpgradePanel.h"
#include "ui/menus/MenuLook.h"
#include "ui/menus/TopPanel.h"

using namespace engine;
using Icon = MenuLook::Icon;

namespace {

constexpr float EDGE = 12.0f;
// The large buttons below end at 26 + 88 = 114, which leaves 14 free under the dock.
constexpr float DOCK_Y = 128.0f;       // car list, from the bottom
constexpr float DOCK_HEIGHT = 150.0f;
// The dock ends at 128 + 150 = 278, so the panel starts 12 above it. Changing DOCK_Y or
// DOCK_HEIGHT means changing this too.
constexpr float UPGRADE_Y = 290.0f;    // upgrade panel, from the bottom
constexpr float ROW_HEIGHT = 58.0f;
constexpr float BAR_WIDTH = 196.0f;
constexpr float BAR_HEIGHT = 16.0f;
const Vec2 ENTRY{104.0f, 124.0f};
// Shared by the start button, the unlock button and the gem progress panel, which take the same
// place.
const Vec2 MAIN_BUTTON{330.0f, 88.0f};

// A counter pill: icon, number, and a small advertisement button.
UIText* CounterPill(GameObject* bar, const std::string& name, Icon icon, float width, float x, UIElement** iconRect,
                    UIButton** adButton) {
    UIImage* pill = ui::CreateImage(bar, name, Vec2(width, 50.0f), MenuLook::WELL, 25.0f);
    MenuLook::Place(pill, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(x, 0.0f));
    GameObject* glyph = MenuLook::DrawIcon(&pill->Object(), icon, 38.0f);
    MenuLook::Place(glyph->GetComponent<UIElement>(), Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(26.0f, 0.0f));
    // iconRect may be null, as it is for the card counter. adButton is written without a check, so
    // the caller must pass one.
    if (iconRect) *iconRect = glyph->GetComponent<UIElement>();
    // The object names hang on the exact string "Diamonds"; another name gets the card names. The
    // 96 taken from the width is 50 for the icon on the left plus 42 + 4 for the button on the
    // right, so the 186 wide pill leaves 90 for the number.
    UIText* count = MenuLook::Caption(&pill->Object(), name == "Diamonds" ? "DiamondTxt" : "CardTxt", "0", 28.0f,
                                      Vec2(width - 96.0f, 46.0f), MenuLook::GOLD);
    count->alignX = TextAlignX::Left;
    count->autoShrink = true;
    MenuLook::Place(count, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(50.0f, 1.0f));
    UIButton* ad = MenuLook::IconButton(&pill->Object(), name == "Diamonds" ? "diamondAdBtn" : "cardAdBtn", Icon::Video,
                                        42.0f, MenuLook::VIDEO);
    MenuLook::Place(ad, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-4.0f, 0.0f));
    *adButton = ad;
    return count;
}

// Four bars from the left edge: the track, the car's level-10 value, the
// next level, the current value, and the level-0 value over it.
UIImage* Bar(GameObject* parent, const std::string& name, const Vec4& top, const Vec4& bottom) {
    UIImage* bar = ui::CreateImage(parent, name, Vec2(BAR_WIDTH, BAR_HEIGHT), top, BAR_HEIGHT * 0.5f);
    bar->gradient = true;
    bar->gradientBottom = bottom;
    bar->catchesPointer = false;
    // The bars of a row share this left origin and overlap, so the order of the Bar calls decides
    // which one covers which.
    MenuLook::Place(bar, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f));
    return bar;
}

// Builds one row and returns it still switched off; the caller switches it on after type and
// StartValue are set. UpgradeBtn, AdBtn and MaxFlag are all placed 4 from the right edge, so they
// cover one another if shown together.
CarUpgradeItem* UpgradeRow(GameObject* panel, const std::string& name, const std::string& label, Icon icon,
                           CarPorpertyType type, int startValue, float y) {
    UIElement* row = ui::CreateRect(panel, name, Vec2(0.0f, ROW_HEIGHT));
    row->Object().SetActive(false);  // the item takes its bar size when it first becomes active
    row->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    row->SetPivot(Vec2(0.5f, 1.0f));
    // The anchors span the panel's width, so -24 makes the row that much narrower than the panel,
    // 12 on each side.
    row->SetSizeOffset(Vec2(-24.0f, ROW_HEIGHT));
    row->SetAnchoredPosition(Vec2(0.0f, y));
    GameObject* o = &row->Object();
    GameObject* glyph = MenuLook::DrawIcon(o, icon, 32.0f, MenuLook::MUTED);
    MenuLook::Place(glyph->GetComponent<UIElement>(), Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(18.0f, 0.0f));
    UIText* caption = MenuLook::Caption(o, "Label", label, 20.0f, Vec2(100.0f, 30.0f), MenuLook::MUTED, false);
    caption->alignX = TextAlignX::Left;
    MenuLook::Place(caption, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(42.0f, 0.0f));

    UIElement* bars = ui::CreateRect(o, "Bars", Vec2(BAR_WIDTH, BAR_HEIGHT));
    MenuLook::Place(bars, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(140.0f, 0.0f));
    GameObject* b = &bars->Object();
    Bar(b, "Track", Vec4(0.0f, 0.0f, 0.0f, 0.5f), Vec4(0.0f, 0.0f, 0.0f, 0.5f));
    auto* item = o->AddComponent<CarUpgradeItem>();
    // The bars go from the longest value to the shortest, each leaving the end of the one before
    // it in view. In another order a long bar would hide the shorter ones.
    item->TopProgressImg = Bar(b, "TopProgressImg", Vec4(0.3f, 0.36f, 0.55f, 1.0f), Vec4(0.22f, 0.26f, 0.42f, 1.0f));
    item->ProgressTipImg = Bar(b, "ProgressTipImg", Vec4(0.55f, 1.0f, 0.55f, 0.9f), Vec4(0.2f, 0.75f, 0.35f, 0.9f));
    item->ProgressImg = Bar(b, "ProgressImg", Vec4(0.7f, 0.95f, 1.0f, 1.0f), Vec4(0.2f, 0.6f, 1.0f, 1.0f));
    item->ProgressDefaultImg = Bar(b, "ProgressDefaultImg", Vec4(0.95f, 0.95f, 1.0f, 1.0f), Vec4(0.65f, 0.72f, 0.9f, 1.0f));

    UIImage* glow = ui::CreateImage(o, "UpgradeEff", Vec2(64.0f), Vec4(1.0f, 0.85f, 0.3f, 0.45f), 32.0f);
    glow->catchesPointer = false;
    glow->shadow = true;
    glow->shadowColour = Vec4(1.0f, 0.8f, 0.2f, 0.6f);
    glow->shadowOffset = Vec2(0.0f);
    glow->shadowSoftness = 14.0f;
    // The centre at -30 is also the middle of the 52 wide button, which ends 4 from the edge (4 +
    // 26). Being created before the button, the glow lies behind it and shows as a rim.
    MenuLook::Place(glow, Vec2(1.0f, 0.5f), Vec2(0.5f), Vec2(-30.0f, 0.0f));
    // Yoyo with endless loops swells the glow for 0.6 s and shrinks it for 0.6 s, until something
    // stops the tween.
    Tween::Scale(glow->GetTransform(), 1.12f, 0.6f).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    item->UpgradeEff = &glow->Object();

    UIText* cost = MenuLook::Caption(o, "CostTxt", "0", 24.0f, Vec2(72.0f, 36.0f));
    cost->alignX = TextAlignX::Right;
    // The number ends 92 from the right edge. The gem, centred 16 past that and 24 wide, ends at
    // 64, which leaves 8 before the button's left side at 56.
    MenuLook::Place(cost, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-92.0f, 0.0f));
    item->CostTxt = cost;
    GameObject* costGem = MenuLook::DrawIcon(&cost->Object(), Icon::Diamond, 24.0f);
    MenuLook::Place(costGem->GetComponent<UIElement>(), Vec2(1.0f, 0.5f), Vec2(0.5f), Vec2(16.0f, 0.0f));

    UIButton* upgrade = MenuLook::Button(o, "UpgradeBtn", "+", Vec2(52.0f), MenuLook::GREEN, 34.0f);
    MenuLook::Place(upgrade, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-4.0f, 0.0f));
    // The handler is wired once here; the controller gets only the button's object, enough to show
    // or hide it.
    upgrade->onClick.AddListener(item, [item] { item->OnUpgradeBtnClick(); });
    item->UpgradeBtn = &upgrade->Object();
    UIButton* ad = MenuLook::IconButton(o, "AdBtn", Icon::Video, 52.0f, MenuLook::VIDEO);
    MenuLook::Place(ad, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-4.0f, 0.0f));
    ad->onClick.AddListener(item, [item] { item->OnAdBtnClick(); });
    item->AdBtn = &ad->Object();

    UIImage* max = ui::CreateImage(o, "MaxFlag", Vec2(132.0f, 44.0f), MenuLook::BONUS.top, 22.0f);
    MenuLook::Skin(*max, MenuLook::BONUS);
    MenuLook::Place(max, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-4.0f, 0.0f));
    UIText* maxText = MenuLook::Caption(&max->Object(), "Text", "MAX", 26.0f, Vec2(120.0f, 40.0f));
    MenuLook::Place(maxText, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 1.0f));
    item->MaxFlag = &max->Object();

    // Set while the row is still inactive, so both values are in place before the item first
    // becomes active.
    item->type = type;
    item->StartValue = startValue;
    return item;
}

// The lowest level-0 value of a property over all cars, less a margin, so
// every car's bar starts with a visible stretch.
int StartValueOf(float CarTplData::*base) {
    // Doubles as the mark for an empty table: if no row lowers it, the result is 0.
    float lowest = 1e9f;
    for (const CarTplData& row : TemplateManager::Instance().carTpls.dataArray) lowest = std::min(lowest, row.*base);
    // Truncates to a whole number: a lowest value of 50 gives 30, and 42.5 gives 25.
    return lowest >= 1e9f ? 0 : static_cast<int>(lowest * 0.6f);
}

CarItem* Entry(GameObject* content, const CarInfo& info) {
    // The id names both the object and its picture: car 3 becomes "CarItem3" and looks for
    // "CarImgs/carImg3".
    const int id = info.Tpl().ID;
    UIButton* button = ui::CreateButton(content, "CarItem" + std::to_string(id), "", ENTRY, Vec4(1.0f));
    GameObject* o = &button->Object();
    auto* back = button->GetComponent<UIImage>();
    back->cornerRadius = 18.0f;
    back->gradient = false;
    auto* item = o->AddComponent<CarItem>();
    // This is the button's own image, so a colour the item gives it tints the whole entry.
    item->BackImg = back;
    item->BackColorNormal = Vec4(0.2f, 0.24f, 0.4f, 1.0f);
    item->BackColorUnlockable = Vec4(0.16f, 0.42f, 0.3f, 1.0f);
    item->LockSignColorNormal = Vec4(0.8f, 0.84f, 0.92f, 1.0f);
    item->LockSighColorUnlockable = MenuLook::GOLD;
    item->PriceTxtColorNormal = Vec4(1.0f);
    item->PriceTxtColorUnlockable = Vec4(0.6f, 1.0f, 0.6f, 1.0f);
    button->onClick.AddListener(item, [item] { item->OnClick(); });

    UIImage* picture = ui::CreateImage(o, "CarImg", Vec2(ENTRY.x - 8.0f, 70.0f), Vec4(1.0f));
    // The picture lies over the button, so it lets presses through to it; the cover, price pill,
    // frame and sign do the same.
    picture->catchesPointer = false;
    picture->preserveAspect = true;
    MenuLook::Place(picture, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -10.0f));
    if (auto p = ResManager::Instance().LoadResource<UIPicture>("CarImgs/carImg" + std::to_string(id))) {
        picture->SetPicture(p);
    } else {
        // Without a picture the image is hidden but still stored in CarImg, so the field is set
        // either way, and a muted icon takes its place.
        picture->Object().SetActive(false);
        GameObject* glyph = MenuLook::DrawIcon(o, Icon::Speed, 44.0f, MenuLook::MUTED);
        MenuLook::Place(glyph->GetComponent<UIElement>(), Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -44.0f));
    }
    item->CarImg = picture;
    UIText* name = MenuLook::Caption(o, "Name", info.Tpl().Name, 17.0f, Vec2(ENTRY.x - 8.0f, 22.0f));
    name->autoShrink = true;
    MenuLook::Place(name, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 30.0f));

    // Created after the picture and the name, so that its cover dims both. Cover, lock and price
    // sit under this one object and can be shown or hidden together.
    UIElement* lockGroup = ui::CreateRect(o, "LockGroup", ENTRY);
    lockGroup->StretchToParent();
    UIImage* cover = ui::CreateImage(&lockGroup->Object(), "LockCover", Vec2(0.0f), Vec4(0.02f, 0.03f, 0.08f, 0.55f), 18.0f);
    cover->catchesPointer = false;
    cover->GetComponent<UIElement>()->StretchToParent();
    item->LockCover = &cover->Object();
    GameObject* lockSign = MenuLook::DrawIcon(&lockGroup->Object(), Icon::Lock, 34.0f);
    // Near the middle of the picture, which starts 10 below the top and is 70 high, so its centre
    // is at -45.
    MenuLook::Place(lockSign->GetComponent<UIElement>(), Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(0.0f, -44.0f));
    item->LockSignImg = lockSign->GetComponent<UIImage>();
    UIImage* pricePill = ui::CreateImage(&lockGroup->Object(), "Price", Vec2(ENTRY.x - 12.0f, 26.0f), MenuLook::WELL, 13.0f);
    pricePill->catchesPointer = false;
    // The pill runs from 4 to 30 above the bottom edge and stops where the car's name begins.
    MenuLook::Place(pricePill, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 4.0f));
    GameObject* gem = MenuLook::DrawIcon(&pricePill->Object(), Icon::Diamond, 18.0f);
    MenuLook::Place(gem->GetComponent<UIElement>(), Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(14.0f, 0.0f));
    UIText* price = MenuLook::Caption(&pricePill->Object(), "PriceTxt", "0", 17.0f, Vec2(ENTRY.x - 40.0f, 24.0f));
    MenuLook::Place(price, Vec2(0.5f), Vec2(0.5f), Vec2(8.0f, 0.0f));
    item->PriceTxt = price;
    item->LockGroup = &lockGroup->Object();

    // The fill is fully transparent and only the gold outline shows. It comes after LockGroup, so
    // the cover does not dim it.
    UIImage* frame = ui::CreateImage(o, "SelectedFrame", Vec2(0.0f), Vec4(0.0f), 18.0f);
    frame->catchesPointer = false;
    frame->outlineWidth = 4.0f;
    frame->outlineColour = MenuLook::GOLD;
    frame->GetComponent<UIElement>()->StretchToParent();
    item->SelectedFrame = &frame->Object();
    UIImage* sign = ui::CreateImage(o, "SelectedSign", Vec2(28.0f), MenuLook::GREEN.top, 14.0f);
    sign->catchesPointer = false;
    sign->outlineWidth = 2.0f;
    sign->outlineColour = Vec4(1.0f);
    // Centred 10 inside the top right corner with a radius of 14, so the badge stands out 4 past
    // both edges.
    MenuLook::Place(sign, Vec2(1.0f, 1.0f), Vec2(0.5f), Vec2(-10.0f, -10.0f));
    UIText* tick = MenuLook::Caption(&sign->Object(), "Tick", "✓", 20.0f, Vec2(28.0f));
    MenuLook::Place(tick, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    item->SelectedSign = &sign->Object();
    return item;
}

// Builds three controls of the same size in the same spot, so the last one covers the others while
// all are shown; the panel keeps a handle on each to switch between them. They are children of the
// canvas, not of the dock, because they lie below it.
void MainButtons(GameObject* canvas, BottomPanel* panel) {
    UIButton* start = MenuLook::Button(canvas, "StartBtn", "Level 1", MAIN_BUTTON, MenuLook::ACCENT, 38.0f);
    MenuLook::Place(start, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 26.0f));
    start->onClick.AddListener(panel, [panel] { panel->StartLevel(); });
    // Relies on MenuLook::Button naming its caption "Label", and the result is used unchecked. The
    // lookup has to come before the rename.
    GameObject* label = start->Object().FindChild("Label");
    label->SetName("StartBtnTxt");
    panel->StartBtn = &start->Object();
    panel->StartBtnTxt = label->GetComponent<UIText>();
    panel->StartBtnSkins = {MenuLook::ACCENT, MenuLook::CHASE, MenuLook::BONUS};
    // One text colour for each skin in StartBtnSkins, in the same order; keep the two lists the
    // same length.
    panel->StartBtnTxtColors = {Vec4(1.0f), Vec4(1.0f), Vec4(1.0f)};
    // The pivot is at the bottom, so the button grows upwards: 88 becomes about 91.5 and the top
    // reaches 117.5, still under the dock at 128.
    Tween::Scale(start->GetTransform(), 1.04f, 0.6f).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);

    // The built-in label stays empty, because the face is made of three parts placed from the
    // centre: the caption from -145 to 5, the gem from 13 to 47, and the price from 52 to 162,
    // inside the half width of 165.
    UIButton* unlock = MenuLook::Button(canvas, "UnlockBtn", "", MAIN_BUTTON, MenuLook::GREEN, 34.0f);
    MenuLook::Place(unlock, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 26.0f));
    unlock->onClick.AddListener(panel, [panel] { panel->UnlockCar(); });
    UIText* unlockLabel = MenuLook::Caption(&unlock->Object(), "Caption", "Unlock", 34.0f, Vec2(150.0f, 50.0f));
    MenuLook::Place(unlockLabel, Vec2(0.5f), Vec2(0.5f), Vec2(-70.0f, 1.0f));
    GameObject* gem = MenuLook::DrawIcon(&unlock->Object(), Icon::Diamond, 34.0f);
    MenuLook::Place(gem->GetComponent<UIElement>(), Vec2(0.5f), Vec2(0.5f), Vec2(30.0f, 0.0f));
    UIText* price = MenuLook::Caption(&unlock->Object(), "UnlockPriceTxt", "0", 34.0f, Vec2(110.0f, 50.0f), MenuLook::GOLD);
    price->alignX = TextAlignX::Left;
    MenuLook::Place(price, Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(52.0f, 1.0f));
    panel->UnlockBtn = &unlock->Object();
    panel->UnlockPriceTxt = price;

    UIImage* progress = MenuLook::Panel(canvas, "GemProgressBtn", MAIN_BUTTON, 26.0f);
    MenuLook::Place(progress, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 26.0f));
    UIImage* track = ui::CreateImage(&progress->Object(), "Track", Vec2(MAIN_BUTTON.x - 28.0f, 22.0f), Vec4(0, 0, 0, 0.5f), 11.0f);
    MenuLook::Place(track, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 14.0f));
    UIImage* fill = ui::CreateImage(&track->Object(), "GemProgressImg", Vec2(0.0f), Vec4(0.55f, 0.95f, 1.0f, 1.0f), 11.0f);
    // The zero size is replaced by the track's. With the horizontal fill set below, progress is
    // shown by how much of the image is drawn, not by resizing it.
    fill->GetComponent<UIElement>()->StretchToParent();
    fill->gradient = true;
    fill->gradientBottom = Vec4(0.1f, 0.45f, 0.95f, 1.0f);
    fill->fillMethod = UIFillMethod::Horizontal;
    GameObject* lock = MenuLook::DrawIcon(&progress->Object(), Icon::Lock, 30.0f, MenuLook::MUTED);
    MenuLook::Place(lock->GetComponent<UIElement>(), Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(-96.0f, -26.0f));
    GameObject* need = MenuLook::DrawIcon(&progress->Object(), Icon::Diamond, 28.0f);
    MenuLook::Place(need->GetComponent<UIElement>(), Vec2(0.5f, 1.0f), Vec2(0.5f), Vec2(-60.0f, -26.0f));
    UIText* text = MenuLook::Caption(&progress->Object(), "GemProgressTxt", "0/0", 30.0f, Vec2(220.0f, 40.0f), MenuLook::GOLD);
    text->alignX = TextAlignX::Left;
    MenuLook::Place(text, Vec2(0.5f, 1.0f), Vec2(0.0f, 0.5f), Vec2(-40.0f, -26.0f));
    panel->GemProgressBtn = &progress->Object();
    panel->GemProgressTxt = text;
    panel->GemProgressImg = fill;
}

}  // namespace

namespace garage {

void BuildTopPanel(GameObject* canvas, MainSceneUI* screen) {
    UIElement* bar = ui::CreateRect(canvas, "TopPanel", Vec2(0.0f, 76.0f));
    MenuLook::StretchX(bar, -14.0f, 76.0f, true, EDGE);
    GameObject* o = &bar->Object();
    auto* top = o->AddComponent<TopPanel>();
    UIElement* gemIcon = nullptr;
    UIButton* diamondAd = nullptr;
    UIButton* cardAd = nullptr;
    // CounterPill fills in gemIcon and diamondAd, so both may be used only after this call.
    top->DiamondTxt = CounterPill(o, "Diamonds", Icon::Diamond, 186.0f, 0.0f, &gemIcon, &diamondAd);
    // The first pill ends at 186, which leaves a gap of 10. The null says that this counter's icon
    // is not needed.
    top->CardTxt = CounterPill(o, "Cards", Icon::Card, 138.0f, 196.0f, nullptr, &cardAd);
    diamondAd->onClick.AddListener(top, [top] { top->GetDiamondByAD(); });
    cardAd->onClick.AddListener(top, [top] { top->GetCardByAD(); });
    // DrawIcon is given no name, so the object is renamed afterwards.
    gemIcon->Object().SetName("targetDiamond");
    UIButton* missions = MenuLook::IconButton(o, "missionBtn", Icon::Missions, 56.0f, MenuLook::SECONDARY);
    // The settings button takes the last 56 at the right edge, so -66 leaves a gap of 10 between
    // the two.
    MenuLook::Place(missions, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-66.0f, 0.0f));
    UIButton* settings = MenuLook::IconButton(o, "settingBtn", Icon::Gear, 56.0f, MenuLook::SECONDARY);
    MenuLook::Place(settings, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f, 0.0f));
    top->missionBtn = missions;
    top->settingBtn = settings;
    top->mainSceneUI = screen;
}

void BuildUpgradePanel(GameObject* canvas) {
    UIImage* panel = MenuLook::Panel(canvas, "CarUpgradePanel", Vec2(0.0f), 24.0f);
    // Heading, three rows and a bottom margin: 52 + 174 + 12 = 238. A fourth row means changing
    // the factor here as well.
    const float height = 52.0f + 3.0f * ROW_HEIGHT + 12.0f;
    MenuLook::StretchX(panel, UPGRADE_Y, height, false, EDGE);
    GameObject* o = &panel->Object();
    // Kept off while it is being built, so that neither the panel nor its rows become active with
    // fields still empty.
    o->SetActive(false);
    auto* upgrades = o->AddComponent<CarUpgradePanel>();
    UIText* name = MenuLook::Caption(o, "CarName", "", 30.0f, Vec2(400.0f, 44.0f), MenuLook::GOLD);
    MenuLook::Place(name, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -6.0f));
    upgrades->CarName = name;
    auto row = [&](const char* rowName, const char* label, Icon icon, CarPorpertyType type, float CarTplData::*base, int i) {
        // The rows start at -50, -108 and -166, and the last ends at -224, inside the height of
        // 238. The member pointer picks the column whose lowest value sets where this row's bars
        // start.
        CarUpgradeItem* item = UpgradeRow(o, rowName, label, icon, type, StartValueOf(base), -50.0f - ROW_HEIGHT * i);
        // Only marks the row as on: the panel above it is still off, so the row becomes active in
        // the hierarchy with the last SetActive of this function.
        item->Object().SetActive(true);
        return item;
    };
    upgrades->SpeedItem = row("SpeedItem", "Speed", Icon::Speed, CarPorpertyType::Speed, &CarTplData::Basespeed, 0);
    upgrades->HandlingItem =
        row("HandlingItem", "Handling", Icon::Handling, CarPorpertyType::Handling, &CarTplData::Basehandling, 1);
    upgrades->ArmorItem = row("ArmorItem", "Armour", Icon::Armor, CarPorpertyType::Armor, &CarTplData::Basearmor, 2);
    // Activates the panel and its three rows together, now that all the item fields are filled. It
    // has to stay the last step.
    o->SetActive(true);
}

void BuildBottomPanel(GameObject* canvas, MainSceneUI* screen) {
    UIImage* dock = MenuLook::Panel(canvas, "BottomPanel", Vec2(0.0f), 26.0f);
    MenuLook::StretchX(dock, DOCK_Y, DOCK_HEIGHT, false, EDGE);
    GameObject* o = &dock->Object();
    auto* panel = o->AddComponent<BottomPanel>();
    panel->mainSceneUI = screen;
    UIScrollView* list = ui::CreateScrollView(o, "CarsScrollRect", Vec2(490.0f, 140.0f), true, 14.0f);
    // Replaces the 490 by 140 given above, so the list follows the dock's real width.
    list->GetComponent<UIElement>()->StretchToParent({6.0f, 6.0f, 4.0f, 4.0f});
    auto* layout = list->content->GetComponent<UILayoutGroup>();
    layout->padding = {14.0f, 14.0f, 0.0f, 0.0f};
    layout->crossAlign = UIAlign::Center;
    panel->CarsScrollRect = list;
    // The entries follow the order of CarInfoList, and each reads the car's id and name once,
    // here. A car added to the list later gets no entry from this loop.
    for (const auto& info : CarsModel::Instance().CarInfoList()) panel->CarItems.emplace_back(Entry(&list->content->Object(), *info));
    MainButtons(canvas, panel);
}

}  // namespace garage
