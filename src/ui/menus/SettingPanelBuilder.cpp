/*
 * Puts the settings window together and hands its controls to a SettingPanel component. Build
 * creates the window frame, adds the component, then fills a vertical layout from the top down, so
 * the order of its calls is the order on screen. SwitchLine and ChoiceLine both start from Line,
 * which places the icon and caption, and then add their own control. No click handlers are
 * attached here: the builder fills the panel's references, finding the choice and nickname buttons
 * again by object name.
 */
#include "ui/menus/SettingPanelBuilder.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/menus/GarageWindow.h"
#include "ui/menus/MainSceneUI.h"
#include "ui/menus/SettingPanel.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

// The eight lines take 4 * 60 + 40 + 2 * 96 + 80 = 552 units of the height, and the layout adds
// seven gaps between them; a further or taller line has to fit in what is left.
const Vec2 WINDOW{480.0f, 714.0f};
constexpr float LINE_WIDTH = 400.0f;
constexpr float LINE_HEIGHT = 60.0f;
constexpr float HINT_HEIGHT = 40.0f;
// 40 for the caption's row and 50 for the buttons, which leaves 6 between them.
constexpr float QUALITY_HEIGHT = 96.0f;
// The gap of 14 and the button's 64 leave 2 units below the button.
constexpr float NAME_HEIGHT = 80.0f;
constexpr float NAME_GAP = 14.0f;  // above the nickname button: it sets a thing apart from the switches
constexpr float ICON = 34.0f;
constexpr float ICON_X = 20.0f;     // the icon's middle from the line's left edge
constexpr float CAPTION_X = 52.0f;  // the caption's left edge
// Starting at CAPTION_X, a caption ends at 52 + 250 = 302, short of the switch, which begins at
// 400 - 86 = 314.
const Vec2 CAPTION{250.0f, 40.0f};
const Vec2 TOGGLE{86.0f, 44.0f};
// Four across take 4 * 92 = 368 of the line's 400 units, so the left padding and the three gaps
// have 32 to share.
const Vec2 CHOICE{92.0f, 50.0f};
const Vec2 NAME_BUTTON{300.0f, 64.0f};

using Choice = SettingPanelBuilder::Choice;
// The order here becomes the order of qualityBtns, so it must stay auto, low, medium, high. Build
// finds each button by its name, so a name may appear once within its line.
constexpr std::array<Choice, 4> QUALITIES{{{"qualityAuto", "Auto"}, {"qualityLow", "Low"}, {"qualityMedium", "Med"}, {"qualityHigh", "High"}}};
constexpr std::array<Choice, 3> SPEEDS{{{"speedOff", "Off"}, {"speedKmh", "km/h"}, {"speedMph", "mph"}}};

}  // namespace

// An icon and a caption in the line's top `captionRow` (a taller line holds a second row below).
UIElement* SettingPanelBuilder::Line(GameObject* list, const std::string& name, IconKind icon, const std::string& caption,
                                     float height, float captionRow) {
    UIElement* line = ui::CreateRect(list, name, Vec2(LINE_WIDTH, height));
    // Measured down from the line's top edge: -30 for a switch line (row of 60), -20 for a choice
    // line (row of 40).
    const float middle = -captionRow * 0.5f;
    Anchoring::Place(Icons::Create(&line->Object(), "Icon", icon, ICON, Palette::TEXT_DIM), Vec2(0.0f, 1.0f), Vec2(0.5f),
                     Vec2(ICON_X, middle));
    UIText* text = TextBuilder::Caption(&line->Object(), "Caption", caption, TypeScale::LABEL, CAPTION);
    text->alignX = TextAlignX::Left;
    Anchoring::Place(text, Vec2(0.0f, 1.0f), Vec2(0.0f, 0.5f), Vec2(CAPTION_X, middle));
    return line;
}

// A one-row line with a switch at its right end.
UIToggle* SettingPanelBuilder::SwitchLine(GameObject* list, const std::string& name, IconKind icon,
                                          const std::string& caption, const std::string& toggleName) {
    UIElement* line = Line(list, name, icon, caption, LINE_HEIGHT, LINE_HEIGHT);
    UIToggle* toggle = ui::CreateToggle(&line->Object(), toggleName, TOGGLE, true);
    Anchoring::Place(toggle, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f));
    return toggle;
}

void SettingPanelBuilder::Hint(GameObject* list) {
    UIElement* hint = ui::CreateRect(list, "OvertakeHint", Vec2(LINE_WIDTH, HINT_HEIGHT));
    UIText* text = TextBuilder::Label(&hint->Object(), "Text", "Off: hold to stay out. On: tap out, tap back.",
                                      TypeScale::SMALL, Vec2(LINE_WIDTH - Spacing::GAP, HINT_HEIGHT - Spacing::HAIRLINE),
                                      Palette::TEXT_DIM);
    // The hint has one fixed box, so a text too long for it is made smaller.
    text->autoShrink = true;
    Anchoring::Place(text, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
}

// The caption's row, and under it the choices in a row of their own.
UIElement* SettingPanelBuilder::ChoiceLine(GameObject* list, const std::string& name, IconKind icon,
                                           const std::string& caption, std::span<const Choice> choices) {
    UIElement* line = Line(list, name, icon, caption, QUALITY_HEIGHT, CAPTION.y);
    UIElement* buttons = ui::CreateRect(&line->Object(), "Choices", Vec2(LINE_WIDTH, CHOICE.y));
    // Pinned to the line's bottom left corner, which keeps the row clear of the caption at the
    // top.
    Anchoring::Place(buttons, Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
    auto* row = buttons->Object().AddComponent<UILayoutGroup>();
    row->direction = LayoutDirection::Horizontal;
    row->spacing = Spacing::TIGHT;
    row->padding.left = Spacing::HAIRLINE;
    for (const Choice& c : choices) {
        UIButton* b = ButtonBuilder::Skinned(&buttons->Object(), c.name, c.label, CHOICE, ButtonSkin::SECONDARY,
                                             TypeScale::BODY);
        b->GetComponent<UIImage>()->outlineColour = Palette::GOLD;
    }
    return line;
}

UIElement* SettingPanelBuilder::NameLine(GameObject* list) {
    UIElement* line = ui::CreateRect(list, "NameLine", Vec2(LINE_WIDTH, NAME_HEIGHT));
    UIButton* name = ButtonBuilder::Skinned(&line->Object(), "nameSettingBtn", "Nickname", NAME_BUTTON, ButtonSkin::ACCENT,
                                            TypeScale::COUNTER);
    Anchoring::Place(name, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -NAME_GAP));
    return line;
}

GameObject* SettingPanelBuilder::Build(GameObject* canvas, MainSceneUI* screen) {
    const GarageWindow w = GarageWindow::Create(canvas, "SettingPanel", "Settings", WINDOW);
    auto* panel = w.root->AddComponent<SettingPanel>();
    panel->closeBtn = w.closeBtn;
    panel->mainSceneUI = screen;
    UIElement* lines = w.Body("Lines");
    auto* layout = lines->Object().AddComponent<UILayoutGroup>();
    layout->direction = LayoutDirection::Vertical;
    layout->spacing = Spacing::TIGHT;
    layout->crossAlign = UIAlign::Center;
    GameObject* l = &lines->Object();
    panel->soundToggle = SwitchLine(l, "SoundLine", IconKind::Sound, "Sound effects", "soundToggle");
    panel->musicToggle = SwitchLine(l, "MusicLine", IconKind::Music, "Music", "musicToggle");
    panel->vibrateToggle = SwitchLine(l, "VibrateLine", IconKind::Vibration, "Vibration", "vibrateToggle");
    panel->overtakeToggle = SwitchLine(l, "OvertakeLine", IconKind::Play, "Tap to overtake", "overtakeToggle");
    Hint(l);
    UIElement* quality = ChoiceLine(l, "QualityLine", IconKind::Gear, "Graphics", QUALITIES);
    // A button's index is its place in the table: qualityBtns[0] is "qualityAuto", qualityBtns[3]
    // is "qualityHigh". The buttons sit a level below the line, under "Choices", hence
    // FindDescendant.
    for (const Choice& c : QUALITIES) panel->qualityBtns.emplace_back(quality->Object().FindDescendant(c.name)->GetComponent<UIButton>());
    UIElement* speed = ChoiceLine(l, "SpeedLine", IconKind::Speed, "Speed read-out", SPEEDS);
    for (const Choice& c : SPEEDS) panel->speedBtns.emplace_back(speed->Object().FindDescendant(c.name)->GetComponent<UIButton>());
    panel->nameSettingBtn = NameLine(l)->Object().FindChild("nameSettingBtn")->GetComponent<UIButton>();
    return w.root;
}
