/*
 * Builds the missions, settings and nickname windows and the loading screen, and stores their
 * elements in the fields of the component on each root. The three windows start from Overlay,
 * which gives a hidden full-screen root with a backdrop and a titled window; the builder adds its
 * component to the root, fills the window and returns the root. The loading screen makes its own
 * root and holds three hidden road pictures. Mission rows and flying diamonds are made as
 * templates and handed to the mission panel as prefabs. Some elements are fetched again by name,
 * so child names matter here.
 */
#include "app/scenes/GarageParts.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "race/LevelLoading.h"
#include "race/LevelLoadingRoad.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/MenuLook.h"
#include "ui/menus/MissionItem.h"
#include "ui/menus/MissionPanel.h"
#include "ui/menus/NicknamePanel.h"
#include "ui/menus/SettingPanel.h"

using namespace engine;
using Icon = MenuLook::Icon;

namespace {

// Shared by the row template and the list that holds the rows, so a row fills the list's width.
// Centred in the 500-wide missions window it leaves 16 on each side.
constexpr float ROW_WIDTH = 468.0f;
// Three rows and the two gaps of 12 between them come to 3 * 100 + 2 * 12 = 324, the height of the
// list in BuildMissionPanel. Change the three numbers together.
constexpr float MISSION_ROW_HEIGHT = 100.0f;

// A window over a backdrop, both under one full-screen object that starts hidden.
GameObject* Overlay(GameObject* canvas, const std::string& name, const std::string& title, Vec2 size, UIImage** window) {
    // The zero size is only a placeholder, since the stretch on the next line makes the root
    // follow the canvas.
    UIElement* root = ui::CreateRect(canvas, name, Vec2(0.0f));
    root->StretchToParent();
    // Backdrop and window hang under this root, so activating or hiding the one object shows or
    // hides them together. Callers get it back still inactive.
    root->Object().SetActive(false);
    MenuLook::Backdrop(&root->Object());
    *window = MenuLook::Window(&root->Object(), name, title, size);
    return &root->Object();
}

// Needs a window made by MenuLook::Window with a direct child "closeBtn" that carries a UIButton;
// the result of the lookup is used without a check.
UIButton* CloseButton(UIImage* window) { return window->Object().FindChild("closeBtn")->GetComponent<UIButton>(); }

// A reward button: the look, a diamond and the reward text named `textName`.
UIButton* RewardButton(GameObject* parent, const std::string& name, const std::string& textName, Icon icon,
                       const ButtonSkin& skin, UIText** text) {
    // The button's own label stays empty because the icon and the amount are placed separately.
    // The icon, 32 wide and centred at 28, covers 12 to 44; the text runs from 50 to 130, just
    // inside the width of 132. The text goes back through `text` so that the caller can wire it to
    // the row.
    UIButton* button = MenuLook::Button(parent, name, "", Vec2(132.0f, 58.0f), skin);
    MenuLook::Place(button, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-12.0f, 0.0f));
    GameObject* glyph = MenuLook::DrawIcon(&button->Object(), icon, 32.0f);
    MenuLook::Place(glyph->GetComponent<UIElement>(), Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(28.0f, 0.0f));
    *text = MenuLook::Caption(&button->Object(), textName, "0", 27.0f, Vec2(80.0f, 44.0f), MenuLook::GOLD);
    (*text)->alignX = TextAlignX::Left;
    MenuLook::Place(*text, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(50.0f, 1.0f));
    return button;
}

// Makes the row that MissionPanel receives as its prefab, with the MissionItem fields already
// pointing at the row's own children. The texts hold placeholders such as "0/0" until they are
// filled in.
GameObject* MissionRowTemplate() {
    GameObject* tpl = GameObject::CreateTemplate("MissionItem");
    UIElement* rect = tpl->AddComponent<UIElement>();
    rect->SetSizeOffset(Vec2(ROW_WIDTH, MISSION_ROW_HEIGHT));
    UIImage* back = ui::CreateImage(tpl, "Back", Vec2(0.0f), Vec4(1.0f, 1.0f, 1.0f, 0.07f), 18.0f);
    back->GetComponent<UIElement>()->StretchToParent();
    // The tinted back is decoration and must not take pointer input meant for other elements.
    back->catchesPointer = false;
    auto* item = tpl->AddComponent<MissionItem>();
    // The description spans 16 to 316, and the reward button starts at 468 - 12 - 132 = 324, which
    // leaves a gap of 8. A longer text wraps and shrinks instead of running under the button.
    UIText* desc = MenuLook::Caption(tpl, "descTxt", "", 20.0f, Vec2(300.0f, 50.0f), Vec4(1.0f), false);
    desc->alignX = TextAlignX::Left;
    desc->wrap = true;
    desc->autoShrink = true;
    MenuLook::Place(desc, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(16.0f, -8.0f));
    UIText* progress = MenuLook::Caption(tpl, "progressTxt", "0/0", 22.0f, Vec2(200.0f, 28.0f), MenuLook::MUTED);
    progress->alignX = TextAlignX::Left;
    MenuLook::Place(progress, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(16.0f, 10.0f));
    UIText* awardTxt = nullptr;
    UIText* adTxt = nullptr;
    // Both reward buttons get the same place at the right edge, so a row has room for one of them
    // at a time.
    item->awardBtn = RewardButton(tpl, "awardBtn", "awardTxt", Icon::Diamond, MenuLook::GREEN, &awardTxt);
    item->adBtn = RewardButton(tpl, "adBtn", "adTxt", Icon::Video, MenuLook::VIDEO, &adTxt);
    item->awardTxt = awardTxt;
    item->adTxt = adTxt;
    item->descTxt = desc;
    item->progressTxt = progress;
    // The skins are told apart by position alone: index 0 is the green look, index 1 the disabled
    // one.
    item->btnSkins = {MenuLook::GREEN, MenuLook::DISABLED};
    return tpl;
}

GameObject* DiamondTemplate() {
    GameObject* tpl = GameObject::CreateTemplate("FlyingDiamond");
    // A square of side 34 turned by 45 degrees below becomes a diamond about 48 across, its
    // diagonal.
    tpl->AddComponent<UIElement>()->SetSizeOffset(Vec2(34.0f));
    UIImage* gem = tpl->AddComponent<UIImage>();
    gem->colour = Vec4(0.55f, 0.95f, 1.0f, 1.0f);
    gem->cornerRadius = 6.0f;
    gem->gradient = true;
    gem->gradientBottom = Vec4(0.1f, 0.45f, 0.95f, 1.0f);
    gem->outlineWidth = 2.5f;
    gem->outlineColour = Vec4(1.0f);
    // A gem in flight passes over other elements and must not catch presses meant for them.
    gem->catchesPointer = false;
    tpl->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
    return tpl;
}

// One settings line: icon, caption and a control placed on the right by the caller.
UIElement* SettingLine(GameObject* list, const std::string& name, Icon icon, const std::string& caption) {
    // Icon and caption take the left of the 400-wide line, with the caption ending at 52 + 250 =
    // 302. That leaves 98 for the control, enough for the 86-wide switch, which starts at 314.
    // BuildSettingPanel looks up the "Caption" child by name, so renaming it breaks the quality
    // line.
    UIElement* line = ui::CreateRect(list, name, Vec2(400.0f, 60.0f));
    GameObject* glyph = MenuLook::DrawIcon(&line->Object(), icon, 34.0f, MenuLook::MUTED);
    MenuLook::Place(glyph->GetComponent<UIElement>(), Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(20.0f, 0.0f));
    UIText* text = MenuLook::Caption(&line->Object(), "Caption", caption, 24.0f, Vec2(250.0f, 40.0f));
    text->alignX = TextAlignX::Left;
    MenuLook::Place(text, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(52.0f, 0.0f));
    return line;
}

UIToggle* Switch(UIElement* line, const std::string& name) {
    UIToggle* toggle = ui::CreateToggle(&line->Object(), name, Vec2(86.0f, 44.0f), true);
    MenuLook::Place(toggle, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f));
    return toggle;
}

// A stylised road from one pin to the other; `bends` gives it a shape of its own.
LevelLoadingRoad* RoadPicture(GameObject* parent, int index, const std::array<float, 4>& bends) {
    // All roads are given the same place in their parent, so they lie on top of each other and
    // each one starts hidden.
    UIElement* root = ui::CreateRect(parent, "Road" + std::to_string(index), Vec2(460.0f, 120.0f));
    MenuLook::Place(root, Vec2(0.5f, 0.5f), Vec2(0.5f), Vec2(0.0f, -40.0f));
    GameObject* o = &root->Object();
    o->SetActive(false);
    for (std::size_t i = 0; i < bends.size(); ++i) {
        // The four pieces are centred at -150, -50, 50 and 150. Each is 110 long at a step of 100,
        // so neighbours overlap by 10 and the road has no gaps when it bends.
        const float x = -150.0f + 100.0f * static_cast<float>(i);
        UIImage* piece = ui::CreateImage(o, "Piece", Vec2(110.0f, 22.0f), Vec4(0.25f, 0.27f, 0.33f, 1.0f), 11.0f);
        piece->outlineWidth = 2.0f;
        piece->outlineColour = Vec4(0.95f, 0.85f, 0.4f, 0.8f);
        MenuLook::Place(piece, Vec2(0.5f), Vec2(0.5f), Vec2(x, bends[i]));
        // Tilts a piece towards the next by half a degree per unit of height difference, close to
        // the true slope. From -16 to 18 the difference is 34, so the tilt is 17 degrees where the
        // exact angle is about 19. The last piece has no successor and stays level, which also
        // keeps the index i + 1 in range.
        piece->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, i + 1 < bends.size() ? (bends[i + 1] - bends[i]) * 0.5f : 0.0f));
    }
    auto* road = o->AddComponent<LevelLoadingRoad>();
    // Makes a round marker (size 58, radius 29) and returns the number text inside it, not the
    // marker, since the text is what the road component stores. The text gets `name` and the
    // marker gets `name` with "Pin" added.
    auto pin = [&](const char* name, float x, float y, const ButtonSkin& skin) {
        UIImage* dot = ui::CreateImage(o, std::string(name) + "Pin", Vec2(58.0f), skin.top, 29.0f);
        MenuLook::Skin(*dot, skin);
        dot->outlineWidth = 3.0f;
        dot->outlineColour = Vec4(1.0f);
        MenuLook::Place(dot, Vec2(0.5f), Vec2(0.5f), Vec2(x, y));
        UIText* number = MenuLook::Caption(&dot->Object(), name, "1", 26.0f, Vec2(56.0f));
        MenuLook::Place(number, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 1.0f));
        return number;
    };
    // The pins take the first and last bend as their height, so they stay on the ends of the road
    // whatever its shape.
    road->pin1 = pin("pin1", -180.0f, bends.front(), MenuLook::ACCENT);
    road->pin2 = pin("pin2", 180.0f, bends.back(), MenuLook::SECONDARY);
    UIImage* alert = ui::CreateImage(o, "chaseAlertEff", Vec2(250.0f, 44.0f), MenuLook::CHASE.top, 22.0f);
    MenuLook::Skin(*alert, {{1.0f, 0.25f, 0.3f, 1.0f}, {0.2f, 0.3f, 1.0f, 1.0f}});
    alert->outlineWidth = 2.0f;
    alert->outlineColour = Vec4(1.0f);
    MenuLook::Place(alert, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 62.0f));
    UIText* alertText = MenuLook::Caption(&alert->Object(), "Text", "Police chase!", 24.0f, Vec2(240.0f, 40.0f));
    MenuLook::Place(alertText, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 1.0f));
    // Pulses between normal size and 1.08 without end; at 0.35 s each way a full pulse takes 0.7
    // s.
    Tween::Scale(alert->GetTransform(), 1.08f, 0.35f).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    alert->Object().SetActive(false);
    road->chaseAlertEff = &alert->Object();
    return road;
}

}  // namespace

namespace garage {

GameObject* BuildMissionPanel(GameObject* canvas) {
    UIImage* window = nullptr;
    GameObject* root = Overlay(canvas, "MissionPanel", "Missions", Vec2(500.0f, 444.0f), &window);
    auto* panel = root->AddComponent<MissionPanel>();
    panel->closeBtn = CloseButton(window);
    // The list begins 88 below the window's top, clear of the title, and ends at 88 + 324 = 412 of
    // 444. It starts empty; the rows come from the prefab.
    UIElement* list = ui::CreateRect(&window->Object(), "itemContainer", Vec2(ROW_WIDTH, 324.0f));
    MenuLook::Place(list, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -88.0f));
    auto* layout = list->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->spacing = 12.0f;
    panel->itemContainer = &list->Object();
    panel->missionItemPrefab = MissionRowTemplate();
    panel->diamondPrefab = DiamondTemplate();
    // The diamonds' target belongs to another part of the canvas. If it is not there yet, the
    // field keeps its default, so the part that makes it has to be built first.
    if (GameObject* target = canvas->FindDescendant("targetDiamond")) panel->targetDiamond = target->GetComponent<UIElement>();
    return root;
}

GameObject* BuildSettingPanel(GameObject* canvas, MainSceneUI* screen) {
    UIImage* window = nullptr;
    GameObject* root = Overlay(canvas, "SettingPanel", "Settings", Vec2(480.0f, 610.0f), &window);
    auto* panel = root->AddComponent<SettingPanel>();
    panel->closeBtn = CloseButton(window);
    panel->mainSceneUI = screen;
    // The seven lines need 4 * 60 + 40 + 96 + 80 = 456, plus six gaps of 8, which makes 504 of the
    // 520 available. Another line of 60 would not fit without a taller list and window.
    UIElement* list = ui::CreateRect(&window->Object(), "Lines", Vec2(420.0f, 520.0f));
    MenuLook::Place(list, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -86.0f));
    auto* layout = list->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->spacing = 8.0f;
    layout->crossAlign = UIAlign::Center;
    GameObject* l = &list->Object();
    panel->soundToggle = Switch(SettingLine(l, "SoundLine", Icon::Sound, "Sound effects"), "soundToggle");
    panel->musicToggle = Switch(SettingLine(l, "MusicLine", Icon::Music, "Music"), "musicToggle");
    panel->vibrateToggle = Switch(SettingLine(l, "VibrateLine", Icon::Vibration, "Vibration"), "vibrateToggle");
    panel->overtakeToggle = Switch(SettingLine(l, "OvertakeLine", Icon::Play, "Tap to overtake"), "overtakeToggle");
    UIElement* hint = ui::CreateRect(l, "OvertakeHint", Vec2(400.0f, 40.0f));
    UIText* hintText = MenuLook::Caption(&hint->Object(), "Text", "Off: hold to stay out. On: tap out, tap back.", 17.0f,
                                         Vec2(390.0f, 36.0f), MenuLook::MUTED, false);
    hintText->autoShrink = true;
    MenuLook::Place(hintText, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    // This line is taller than the others, with the caption on top and the buttons below. Icon and
    // caption are therefore moved from the middle to the top edge; the icon's centre, 20 down,
    // matches the middle of the 40-high caption.
    UIElement* qualityLine = SettingLine(l, "QualityLine", Icon::Gear, "Graphics");
    MenuLook::Place(qualityLine->Object().FindChild("Caption")->GetComponent<UIElement>(), Vec2(0.0f, 1.0f),
                    Vec2(0.0f, 1.0f), Vec2(52.0f, 0.0f));
    MenuLook::Place(qualityLine->Object().FindChild("Icon")->GetComponent<UIElement>(), Vec2(0.0f, 1.0f), Vec2(0.5f),
                    Vec2(20.0f, -20.0f));
    // 96 holds the 40-high caption and the 50-high buttons with 6 between them.
    qualityLine->SetSizeOffset(Vec2(400.0f, 96.0f));
    const char* names[] = {"qualityAuto", "qualityLow", "qualityMedium", "qualityHigh"};
    const char* labels[] = {"Auto", "Low", "Med", "High"};
    // Buttons 92 wide at a step of 100 start at 4, 104, 204 and 304, so the last ends at 396 of
    // 400. They are stored in the order Auto, Low, Med, High, and that index is the only thing
    // that links a button in qualityBtns to its level.
    for (int i = 0; i < 4; ++i) {
        UIButton* b = MenuLook::Button(&qualityLine->Object(), names[i], labels[i], Vec2(92.0f, 50.0f), MenuLook::SECONDARY, 21.0f);
        b->GetComponent<UIImage>()->outlineColour = MenuLook::GOLD;
        MenuLook::Place(b, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(4.0f + 100.0f * static_cast<float>(i), 0.0f));
        panel->qualityBtns.emplace_back(b);
    }
    // The layout group positions the line, not the button, so the button can keep its own offset
    // of -6 inside it.
    UIElement* nameLine = ui::CreateRect(l, "NameLine", Vec2(400.0f, 80.0f));
    UIButton* name = MenuLook::Button(&nameLine->Object(), "nameSettingBtn", "Nickname", Vec2(300.0f, 64.0f), MenuLook::ACCENT, 28.0f);
    MenuLook::Place(name, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, -6.0f));
    panel->nameSettingBtn = name;
    return root;
}

GameObject* BuildNicknamePanel(GameObject* canvas) {
    UIImage* window = nullptr;
    GameObject* root = Overlay(canvas, "NicknamePanel", "Nickname", Vec2(470.0f, 330.0f), &window);
    auto* panel = root->AddComponent<NicknamePanel>();
    panel->closeBtn = CloseButton(window);
    UITextInput* input = ui::CreateTextInput(&window->Object(), "nicknameTxt", Vec2(400.0f, 64.0f), "Your name", 16);
    MenuLook::Place(input, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 6.0f));
    panel->nicknameTxt = input;
    UIButton* ok = MenuLook::Button(&window->Object(), "OkBtn", "OK", Vec2(220.0f, 70.0f), MenuLook::ACCENT, 32.0f);
    MenuLook::Place(ok, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 24.0f));
    panel->OkBtn = ok;
    return root;
}

// Here the opaque background image is itself the root, so no Overlay, backdrop or close button is
// involved. It is returned inactive like the windows.
GameObject* BuildLoadingPanel(GameObject* canvas) {
    UIImage* back = ui::CreateImage(canvas, "LevelLoading", Vec2(0.0f), Vec4(0.05f, 0.06f, 0.12f, 1.0f));
    back->gradient = true;
    back->gradientBottom = Vec4(0.02f, 0.02f, 0.05f, 1.0f);
    back->GetComponent<UIElement>()->StretchToParent();
    GameObject* o = &back->Object();
    o->SetActive(false);
    auto* loading = o->AddComponent<LevelLoading>();

    UIImage* frame = MenuLook::Panel(o, "LevelFrame", Vec2(488.0f, 290.0f), 22.0f);
    MenuLook::Place(frame, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -120.0f));
    // The picture is 18 smaller than its frame both ways, which leaves an even border of 9.
    UIImage* icon = ui::CreateImage(&frame->Object(), "levelIcon", Vec2(470.0f, 272.0f), Vec4(1.0f), 16.0f);
    icon->catchesPointer = false;
    MenuLook::Place(icon, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    loading->levelIcon = icon;
    UIText* name = MenuLook::Caption(o, "levelNameTxt", "", 40.0f, Vec2(500.0f, 56.0f), MenuLook::GOLD);
    name->autoShrink = true;
    MenuLook::Place(name, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -50.0f));
    loading->levelNameTxt = name;

    UIElement* roads = ui::CreateRect(o, "Roads", Vec2(480.0f, 200.0f));
    // This offset adds to the one in RoadPicture, so the roads end up 80 below the middle of the
    // screen.
    MenuLook::Place(roads, Vec2(0.5f, 0.5f), Vec2(0.5f), Vec2(0.0f, -40.0f));
    // One row per road, giving the heights of its four pieces from left to right: level, winding,
    // and falling from 22 to -22.
    const std::array<std::array<float, 4>, 3> shapes{{{0.0f, 0.0f, 0.0f, 0.0f}, {-16.0f, 18.0f, -12.0f, 14.0f}, {22.0f, 8.0f, -8.0f, -22.0f}}};
    for (int i = 0; i < 3; ++i) loading->roads.emplace_back(RoadPicture(&roads->Object(), i, shapes[static_cast<std::size_t>(i)]));

    // Measured from the bottom edge, the caption takes 54 to 84, the progress track 90 to 116 and
    // the tip 150 to 220. Keep these ranges apart when resizing one.
    UIText* tip = MenuLook::Caption(o, "tipsTxt", "", 22.0f, Vec2(460.0f, 70.0f), Vec4(1.0f), false);
    tip->wrap = true;
    MenuLook::Place(tip, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 150.0f));
    loading->tipsTxt = tip;
    UIImage* track = ui::CreateImage(o, "ProgressTrack", Vec2(440.0f, 26.0f), Vec4(0.0f, 0.0f, 0.0f, 0.6f), 13.0f);
    track->outlineWidth = 2.0f;
    track->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.35f);
    MenuLook::Place(track, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 90.0f));
    UIImage* fill = ui::CreateImage(&track->Object(), "progressImg", Vec2(0.0f), MenuLook::ACCENT.top, 11.0f);
    MenuLook::Skin(*fill, MenuLook::ACCENT);
    // The inset of 3 on each side leaves the track visible as a rim around the bar.
    fill->GetComponent<UIElement>()->StretchToParent({3.0f, 3.0f, 3.0f, 3.0f});
    fill->fillMethod = UIFillMethod::Horizontal;
    // The bar starts empty and grows through its fill amount, while its rectangle keeps its size.
    fill->SetFillAmount(0.0f);
    loading->progressImg = fill;
    UIText* caption = MenuLook::Caption(o, "Caption", "Loading", 22.0f, Vec2(300.0f, 30.0f), MenuLook::MUTED);
    MenuLook::Place(caption, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 54.0f));
    return o;
}

}  // namespace garage
