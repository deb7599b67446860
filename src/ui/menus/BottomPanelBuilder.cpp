/*
 * Assembles the lower part of the garage screen and hands its pieces to one BottomPanel component,
 * which keeps references to them. Build makes the dock with the component first, fills the
 * scrolling list with one entry per car, then adds the slot, where three helpers put the start
 * button, the unlock button and the price progress on the same spot. Their clicks call back into
 * the panel. Nothing is hidden here and no car is bound to an entry: which button shows and what
 * the texts say is left to the code that runs after Build.
 */
#include "ui/menus/BottomPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "progression/CarsModel.h"
#include "ui/menus/BottomPanel.h"
#include "ui/menus/CarItem.h"
#include "ui/menus/AttentionPulse.h"
#include "ui/menus/CarItemBuilder.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

constexpr float DOCK_HEIGHT = 150.0f;
constexpr float DOCK_RADIUS = 26.0f;
constexpr float LIST_SPACING = 14.0f;  // between the cars, and before the first and after the last
const Vec2 LIST{490.0f, 140.0f};
const Vec2 LIST_INSET{6.0f, 4.0f};  // the list inside the dock: sides, top and bottom
const Vec2 MAIN_BUTTON{330.0f, 88.0f};
constexpr float LEVEL_STAR = 22.0f;
const Vec2 LEVEL_STARS{74.0f, 40.0f};
const Vec2 STARS_TOTAL{78.0f, 40.0f};
constexpr float PULSE = 1.04f;
constexpr float PULSE_TIME = 0.6f;
const Vec2 UNLOCK_CAPTION{150.0f, 50.0f};
const Vec2 UNLOCK_PRICE{110.0f, 50.0f};
// The caption box, 150 wide about -70, runs from -145 to 5 and ends before the diamond's middle at
// 30. The price box starts at 52 and ends at 162, just inside the button's half width of 165.
constexpr float UNLOCK_CAPTION_X = -70.0f;  // from the button's middle
constexpr float UNLOCK_GEM_X = 30.0f;
constexpr float UNLOCK_PRICE_X = 52.0f;
constexpr float TRACK_HEIGHT = 22.0f;
constexpr float TRACK_BOTTOM = 14.0f;
// 52 is what the track leaves free: 88 - 14 - 22 = 52, so the row ends where the track begins.
// After a change to one of these numbers, check the others.
constexpr float PROGRESS_ROW = 52.0f;       // the lock, diamond and count's row, from the top edge
constexpr float PROGRESS_ROW_START = 54.0f; // the lock from the left edge
constexpr float PROGRESS_LOCK = 30.0f;
constexpr float PROGRESS_GEM = 28.0f;
const Vec2 PROGRESS_COUNT{220.0f, 40.0f};

// The three main buttons share one place: the middle of the slot's bottom edge.
void PlaceInSlot(Component* c) { Anchoring::Place(c, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f)); }

}  // namespace

void BottomPanelBuilder::StartButton(GameObject* slot, BottomPanel* panel) {
    UIButton* start = ButtonBuilder::Skinned(slot, "StartBtn", "Level 1", MAIN_BUTTON, ButtonSkin::ACCENT, TypeScale::BUTTON_MAIN);
    PlaceInSlot(start);
    start->onClick.AddListener(panel, [panel] { panel->StartLevel(); });
    // The label is looked up by the name it has from ButtonBuilder, so the lookup has to come
    // before the renaming. It is used without a null check: the button must have a child called
    // "Label".
    GameObject* label = start->Object().FindChild("Label");
    label->SetName("StartBtnTxt");
    panel->StartBtn = &start->Object();
    panel->StartBtnTxt = label->GetComponent<UIText>();
    panel->StartBtnSkins = {ButtonSkin::ACCENT, ButtonSkin::CHASE, ButtonSkin::BONUS};
    panel->StartBtnTxtColors = {Palette::TEXT, Palette::TEXT, Palette::TEXT};
    // Both pills hang on the slot, not on the button, so switching StartBtn off does not hide
    // them; they have to be switched on their own.
    LevelStars(slot, panel);
    StarsTotal(slot, panel);
    auto* pulse = start->Object().AddComponent<AttentionPulse>();
    pulse->scale = PULSE;
    pulse->halfPeriod = PULSE_TIME;
}

// The level's best stars, three in a pill beside the level button (left).
void BottomPanelBuilder::LevelStars(GameObject* slot, BottomPanel* panel) {
    UIImage* pill = PanelBuilder::Inset(slot, "LevelStars", LEVEL_STARS);
    pill->catchesPointer = false;
    // (88 - 40) / 2 = 24 lifts the pill to the middle of the button's height, though it is
    // anchored to the slot's bottom edge.
    Anchoring::Place(pill, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(Spacing::TIGHT, (MAIN_BUTTON.y - LEVEL_STARS.y) * 0.5f));
    auto* line = pill->Object().AddComponent<UILayoutGroup>();
    line->direction = LayoutDirection::Horizontal;
    line->spacing = 0.0f;
    line->mainAlign = UIAlign::Center;
    line->crossAlign = UIAlign::Center;
    // The panel's array sets the count; the objects are named from 1, so index 0 is "Star1".
    for (std::size_t i = 0; i < panel->LevelStars.size(); ++i) {
        panel->LevelStars[i] = Icons::Create(&pill->Object(), "Star" + std::to_string(i + 1), IconKind::Star, LEVEL_STAR);
    }
}

// Every level's stars together, in a pill beside the level button.
void BottomPanelBuilder::StarsTotal(GameObject* slot, BottomPanel* panel) {
    UIImage* pill = PanelBuilder::Inset(slot, "StarsTotal", STARS_TOTAL);
    pill->catchesPointer = false;
    // Mirrors the left pill: with anchor and pivot on the right edge, a negative offset moves it
    // inwards.
    Anchoring::Place(pill, Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(-Spacing::TIGHT, (MAIN_BUTTON.y - STARS_TOTAL.y) * 0.5f));
    Anchoring::Place(Icons::Create(&pill->Object(), "Star", IconKind::Star, STARS_TOTAL.y - 12.0f, Palette::GOLD),
                     Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(Spacing::TIGHT, 0.0f));
    UIText* total = TextBuilder::Number(&pill->Object(), "starsTotalTxt", "0", TypeScale::NOTE,
                                        Vec2(STARS_TOTAL.x - STARS_TOTAL.y, STARS_TOTAL.y - 8.0f), Palette::TEXT);
    Anchoring::Place(total, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-Spacing::TIGHT, 0.0f));
    panel->StarsTotalTxt = total;
}

void BottomPanelBuilder::UnlockButton(GameObject* slot, BottomPanel* panel) {
    UIButton* unlock = ButtonBuilder::Skinned(slot, "UnlockBtn", "", MAIN_BUTTON, ButtonSkin::SUCCESS, TypeScale::BUTTON_LARGE);
    PlaceInSlot(unlock);
    unlock->onClick.AddListener(panel, [panel] { panel->UnlockCar(); });
    GameObject* o = &unlock->Object();
    UIText* caption = TextBuilder::Caption(o, "Caption", "Unlock", TypeScale::BUTTON_LARGE, UNLOCK_CAPTION);
    Anchoring::Place(caption, Vec2(0.5f), Vec2(0.5f), Vec2(UNLOCK_CAPTION_X, TypeScale::LIFT));
    Anchoring::Place(Icons::Create(o, "Icon", IconKind::Diamond, TypeScale::BUTTON_LARGE), Vec2(0.5f), Vec2(0.5f),
                     Vec2(UNLOCK_GEM_X, 0.0f));
    UIText* price = TextBuilder::Caption(o, "UnlockPriceTxt", "0", TypeScale::BUTTON_LARGE, UNLOCK_PRICE, Palette::GOLD);
    // Left alignment and the left pivot below keep the first digit at 52, so a longer price grows
    // to the right, away from the diamond.
    price->alignX = TextAlignX::Left;
    Anchoring::Place(price, Vec2(0.5f), Vec2(0.0f, 0.5f), Vec2(UNLOCK_PRICE_X, TypeScale::LIFT));
    panel->UnlockBtn = o;
    panel->UnlockPriceTxt = price;
}

void BottomPanelBuilder::GemProgress(GameObject* slot, BottomPanel* panel) {
    UIImage* progress = PanelBuilder::Panel(slot, "GemProgressBtn", MAIN_BUTTON, DOCK_RADIUS);
    PlaceInSlot(progress);
    GameObject* o = &progress->Object();
    o->AddComponent<UIButton>()->onClick.AddListener(panel, [panel] { panel->ShowShortfall(); });
    // 302 wide (330 - 2 x 14), so the track keeps the same margin of 14 at the sides as at the
    // bottom.
    UIImage* track = ui::CreateImage(o, "Track", Vec2(MAIN_BUTTON.x - 2.0f * TRACK_BOTTOM, TRACK_HEIGHT), Palette::TRACK,
                                     TRACK_HEIGHT * 0.5f);
    Anchoring::Place(track, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, TRACK_BOTTOM));
    UIImage* fill = ui::CreateImage(&track->Object(), "GemProgressImg", Vec2(0.0f), Palette::GEM, TRACK_HEIGHT * 0.5f);
    fill->GetComponent<UIElement>()->StretchToParent();
    fill->gradient = true;
    fill->gradientBottom = Palette::GEM_DEEP;
    fill->fillMethod = UIFillMethod::Horizontal;
    UIElement* need = ui::CreateRect(o, "Need", Vec2(MAIN_BUTTON.x, PROGRESS_ROW));
    Anchoring::Place(need, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f));
    auto* row = need->Object().AddComponent<UILayoutGroup>();
    row->direction = LayoutDirection::Horizontal;
    row->spacing = Spacing::TIGHT;
    row->padding.left = PROGRESS_ROW_START;
    row->crossAlign = UIAlign::Center;
    GameObject* n = &need->Object();
    Icons::Create(n, "Icon", IconKind::Lock, PROGRESS_LOCK, Palette::TEXT_DIM);
    Icons::Create(n, "Icon", IconKind::Diamond, PROGRESS_GEM);
    UIText* text = TextBuilder::Caption(n, "GemProgressTxt", "0/0", TypeScale::HEADING, PROGRESS_COUNT, Palette::DANGER);
    text->alignX = TextAlignX::Left;
    panel->GemProgressBtn = o;
    panel->GemProgressTxt = text;
    panel->GemProgressImg = fill;
}

BottomPanel* BottomPanelBuilder::Build(GameObject* column, MainSceneUI* screen) {
    UIImage* dock = PanelBuilder::Panel(column, "BottomPanel", Vec2(0.0f, DOCK_HEIGHT), DOCK_RADIUS);
    GameObject* o = &dock->Object();
    // The component exists before its references do. They are set step by step down to the end of
    // Build, so the panel must not use them earlier.
    auto* panel = o->AddComponent<BottomPanel>();
    panel->mainSceneUI = screen;
    UIScrollView* list = ui::CreateScrollView(o, "CarsScrollRect", LIST, true, LIST_SPACING);
    list->GetComponent<UIElement>()->StretchToParent({LIST_INSET.x, LIST_INSET.x, LIST_INSET.y, LIST_INSET.y});
    auto* layout = list->content->GetComponent<UILayoutGroup>();
    layout->padding = {LIST_SPACING, LIST_SPACING, 0.0f, 0.0f};
    layout->crossAlign = UIAlign::Center;
    panel->CarsScrollRect = list;
    // Entries come in the order of CarInfoList, so in a fresh panel CarItems[i] belongs to row i.
    // They get no CarInfo here: until SetCarInfo is called, their UpdateView and OnClick do
    // nothing.
    for (const auto& info : CarsModel::Instance().CarInfoList()) {
        panel->CarItems.emplace_back(CarItemBuilder::Build(&list->content->Object(), *info));
    }
    // As high as the main button (88), so a button standing on the bottom edge fills the slot's
    // height exactly.
    UIElement* slot = ui::CreateRect(column, "MainButtonSlot", Vec2(0.0f, MAIN_BUTTON.y));
    GameObject* s = &slot->Object();
    StartButton(s, panel);
    UnlockButton(s, panel);
    GemProgress(s, panel);
    return panel;
}
