/*
 * Assembles the missions window and the two templates that MissionPanel clones while it runs: a
 * mission row and a flying diamond. Build creates the window frame, adds the panel and a vertical
 * list, and hands the panel its references. The row template carries both kinds of reward button,
 * and MissionItem::SetInfo later shows the one that suits the mission. The panel reads its
 * references when the window first shows, so they have to be set here before that.
 */
#include "ui/menus/MissionPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "ui/menus/GarageWindow.h"
#include "ui/menus/MissionItem.h"
#include "ui/menus/MissionPanel.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

// A row is 32 narrower than the window, which leaves 16 on each side when it is centred.
const Vec2 WINDOW{500.0f, 444.0f};
const Vec2 ROW{468.0f, 100.0f};
constexpr float ROW_RADIUS = 18.0f;
const Vec2 DESCRIPTION{300.0f, 50.0f};
const Vec2 PROGRESS{200.0f, 28.0f};
constexpr float PROGRESS_BOTTOM = 10.0f;
const Vec2 REWARD_BUTTON{132.0f, 58.0f};
constexpr float REWARD_ICON = 32.0f;
constexpr float REWARD_ICON_X = 28.0f;  // the icon's middle from the left edge
const Vec2 REWARD_TEXT{80.0f, 44.0f};
constexpr float REWARD_TEXT_X = 50.0f;  // past the icon
constexpr float GEM = 34.0f;            // a flying diamond

// A reward button: its skin, an icon and the reward text named `textName`.
UIButton* RewardButton(GameObject* parent, const std::string& name, const std::string& textName, IconKind icon,
                       const ButtonSkin& skin, UIText** text) {
    UIButton* button = ButtonBuilder::Skinned(parent, name, "", REWARD_BUTTON, skin);
    Anchoring::Place(button, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-Spacing::EDGE, 0.0f));
    UIImage* glyph = Icons::Create(&button->Object(), "Icon", icon, REWARD_ICON);
    // The icon is placed by its middle: 28 with a width of 32 covers 12 to 44 from the left edge.
    // The text box starts at 50 and ends at 130, just inside the button's 132, so widening either
    // one needs the others checked.
    Anchoring::Place(glyph, Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(REWARD_ICON_X, 0.0f));
    *text = TextBuilder::Caption(&button->Object(), textName, "0", TypeScale::BUTTON, REWARD_TEXT, Palette::GOLD);
    (*text)->alignX = TextAlignX::Left;
    Anchoring::Place(*text, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(REWARD_TEXT_X, TypeScale::LIFT));
    return button;
}

}  // namespace

GameObject* MissionPanelBuilder::RowTemplate() {
    GameObject* tpl = GameObject::CreateTemplate("MissionItem");
    tpl->AddComponent<UIElement>()->SetSizeOffset(ROW);
    UIImage* back = ui::CreateImage(tpl, "Back", Vec2(0.0f), Palette::ROW, ROW_RADIUS);
    back->GetComponent<UIElement>()->StretchToParent();
    // The backing covers the whole row, so it is kept out of pointer handling.
    back->catchesPointer = false;
    auto* item = tpl->AddComponent<MissionItem>();
    UIText* desc = TextBuilder::Label(tpl, "descTxt", "", TypeScale::BODY, DESCRIPTION);
    desc->alignX = TextAlignX::Left;
    desc->wrap = true;
    desc->autoShrink = true;
    Anchoring::Place(desc, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(Spacing::ROW_INSET, -Spacing::TIGHT));
    UIText* progress = TextBuilder::Caption(tpl, "progressTxt", "0/0", TypeScale::NOTE, PROGRESS, Palette::TEXT_DIM);
    progress->alignX = TextAlignX::Left;
    Anchoring::Place(progress, Vec2(0.0f), Vec2(0.0f), Vec2(Spacing::ROW_INSET, PROGRESS_BOTTOM));
    UIText* awardTxt = nullptr;
    UIText* adTxt = nullptr;
    // Both buttons get the same anchor, offset and size and so overlap exactly; SetInfo activates
    // one and hides the other.
    item->awardBtn = RewardButton(tpl, "awardBtn", "awardTxt", IconKind::Diamond, ButtonSkin::SUCCESS, &awardTxt);
    item->adBtn = RewardButton(tpl, "adBtn", "adTxt", IconKind::Video, ButtonSkin::VIDEO, &adTxt);
    // These references point at the template's own children; MissionItem::OnCloned remaps them for
    // each row made from it.
    item->awardTxt = awardTxt;
    item->adTxt = adTxt;
    item->descTxt = desc;
    item->progressTxt = progress;
    // The order matters: SetInfo takes index 0 for a ready mission and index 1 otherwise.
    item->btnSkins = {ButtonSkin::SUCCESS, ButtonSkin::DISABLED};
    return tpl;
}

GameObject* MissionPanelBuilder::DiamondTemplate() {
    GameObject* tpl = GameObject::CreateTemplate("FlyingDiamond");
    tpl->AddComponent<UIElement>()->SetSizeOffset(Vec2(GEM));
    UIImage* gem = tpl->AddComponent<UIImage>();
    gem->colour = Palette::GEM;
    gem->cornerRadius = 6.0f;
    gem->gradient = true;
    gem->gradientBottom = Palette::GEM_DEEP;
    gem->outlineWidth = 2.5f;
    gem->outlineColour = Palette::TEXT;
    // A diamond in flight must not take presses meant for the buttons beneath it.
    gem->catchesPointer = false;
    // A quarter of a half turn stands the 34 square on its corner, which makes it about 48 across
    // before the corners are rounded.
    tpl->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
    return tpl;
}

GameObject* MissionPanelBuilder::Build(GameObject* canvas) {
    const GarageWindow w = GarageWindow::Create(canvas, "MissionPanel", "Missions", WINDOW);
    auto* panel = w.root->AddComponent<MissionPanel>();
    panel->closeBtn = w.closeBtn;
    UIElement* list = w.Body("itemContainer", Spacing::ROW_INSET);
    // The group places rows by their order among the children, which is why the panel gives a
    // replacement row the old sibling index.
    auto* layout = list->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->spacing = Spacing::EDGE;
    layout->crossAlign = UIAlign::Center;
    panel->itemContainer = &list->Object();
    panel->missionItemPrefab = RowTemplate();
    panel->diamondPrefab = DiamondTemplate();
    // Looked up by name once, so the target has to be on the canvas before this window is built.
    // If it is not found, the reference stays empty and FlyDiamonds shows nothing, but awards
    // still pay.
    if (GameObject* target = canvas->FindDescendant("targetDiamond")) panel->targetDiamond = target->GetComponent<UIElement>();
    return w.root;
}
