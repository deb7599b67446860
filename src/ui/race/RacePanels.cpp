#include "ui/race/RacePanels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/race/FailedPanel.h"
#include "ui/race/PausePanel.h"
#include "ui/race/SuccessPanel.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/PanelEvents.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

constexpr Vec2 WIDE_BUTTON{330.0f, 80.0f};
constexpr Vec2 SECONDARY_BUTTON{300.0f, 68.0f};
constexpr float CARD_RADIUS = 32.0f;
constexpr float ROW_GAP = 22.0f;                 // between the rows of a panel's card
constexpr UIPadding CARD_PADDING{20.0f, 20.0f, 26.0f, 30.0f};
// The failure panel's two buttons stand under its card, rising from below
// the screen: the garage button BOTTOM_MARGIN above the bottom edge, the
// restart button BUTTON_GAP above it. They are not in a layout group, which
// would undo their rise.
constexpr float BOTTOM_MARGIN = 64.0f;
constexpr float BUTTON_GAP = 18.0f;
constexpr float FAILED_CARD_Y = 150.0f;  // the wreck card sits above the centre, clear of the buttons
constexpr Vec2 DIAL{220.0f, 220.0f};
// The success card: a tighter column, the stars and the pay's breakdown.
constexpr float SUCCESS_GAP = 12.0f;
constexpr float STAR_SIZE = 52.0f;
constexpr float STAR_GAP = 14.0f;
constexpr float BREAKDOWN_WIDTH = 400.0f;
constexpr float BREAKDOWN_GAP = 20.0f;
constexpr float BREAKDOWN_LINE = 24.0f;
constexpr float BREAKDOWN_VALUE = 60.0f;
constexpr float BREAKDOWN_TEXT = 17.0f;
constexpr Vec2 LEAVE_BUTTON{240.0f, 56.0f};
constexpr float DIAL_BADGE_DROP = 20.0f;  // the seconds badge hangs below the dial

// A hidden full-screen panel object that dims what lies behind it and
// reports its showing and hiding.
GameObject* PanelRoot(GameObject* canvas, const char* name) {
    UIElement* root = ui::CreateRect(canvas, name, Vec2(0.0f));
    root->StretchToParent();
    GameObject* o = &root->Object();
    o->SetActive(false);
    o->AddComponent<PanelEvents>();
    PanelBuilder::Scrim(o, "Scrim");
    return o;
}

UIButton* WithIcon(UIButton* button, IconKind icon) {
    ButtonBuilder::AddIcon(button, icon);
    return button;
}

UIImage* Card(GameObject* parent, Vec2 size, float y) {
    UIImage* card = PanelBuilder::Panel(parent, "Content", size, CARD_RADIUS);
    Anchoring::Place(card, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, y));
    return card;
}

// A card whose rows stack top to bottom, centred, and whose height follows them.
UIImage* ColumnCard(GameObject* parent, float width, float y, float spacing = ROW_GAP, UIPadding padding = CARD_PADDING) {
    UIImage* card = Card(parent, Vec2(width, 0.0f), y);
    auto* column = card->Object().AddComponent<UILayoutGroup>();
    column->direction = LayoutDirection::Vertical;
    column->spacing = spacing;
    column->padding = padding;
    column->crossAlign = UIAlign::Center;
    column->fitContent = true;
    return card;
}

// A pill holding an icon and a big number.
UIText* RewardRow(GameObject* parent, const char* name, IconKind icon, const char* textName, const std::string& text,
                  float size, const Vec4& colour, Vec2 pill, float y) {
    UIImage* row = PanelBuilder::Inset(parent, name, pill);
    row->catchesPointer = false;
    Anchoring::Place(row, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, y));
    const float iconSize = pill.y * 0.86f;
    Anchoring::Place(Icons::Create(&row->Object(), "Icon", icon, iconSize), Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f),
                     Vec2(12.0f, 0.0f));
    UIText* number = TextBuilder::Number(&row->Object(), textName, text, size,
                                         Vec2(pill.x - iconSize - 40.0f, pill.y - 4.0f), colour);
    Anchoring::Place(number, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-20.0f, 0.0f));
    return number;
}


}  // namespace

PausePanel* RacePanels::BuildPause(GameObject* canvas) {
    GameObject* root = PanelRoot(canvas, "PausePanel");
    UIImage* card = ColumnCard(root, 420.0f, 30.0f);
    GameObject* c = &card->Object();
    TextBuilder::Title(c, "Title", "Paused", Vec2(380.0f, 56.0f));
    UIButton* cont = WithIcon(ButtonBuilder::Primary(c, "continueBtn", "Continue", WIDE_BUTTON), IconKind::Play);
    UIButton* restart = WithIcon(ButtonBuilder::Secondary(c, "restartBtn", "Restart", SECONDARY_BUTTON), IconKind::Restart);
    UIButton* menu = WithIcon(ButtonBuilder::Secondary(c, "menuBtn", "Garage", SECONDARY_BUTTON), IconKind::Home);

    auto* panel = root->AddComponent<PausePanel>();
    panel->Content = Anchoring::Rect(card);
    panel->continueBtn = cont;
    panel->restartBtn = restart;
    panel->menuBtn = menu;
    return panel;
}

namespace {

// The stars a race earned: three star icons, each with a "NEW" mark for a
// star won on the level for the first time (shown by the panel).
void BuildStars(GameObject* column, SuccessPanel* panel) {
    UIElement* row = ui::CreateRect(column, "Stars", Vec2(3.0f * STAR_SIZE + 2.0f * STAR_GAP, STAR_SIZE));
    auto* line = row->Object().AddComponent<UILayoutGroup>();
    line->direction = LayoutDirection::Horizontal;
    line->spacing = STAR_GAP;
    for (std::size_t i = 0; i < panel->stars.size(); ++i) {
        UIImage* star = Icons::Create(&row->Object(), "Star" + std::to_string(i + 1), IconKind::Star, STAR_SIZE);
        UIImage* mark = ui::CreateImage(&star->Object(), "New", Vec2(46.0f, 20.0f), Palette::ACCENT, 10.0f);
        mark->catchesPointer = false;
        Anchoring::Place(mark, Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f, 2.0f));
        TextBuilder::Caption(&mark->Object(), "Label", "NEW", 13.0f, Vec2(46.0f, 20.0f));
        mark->Object().SetActive(false);
        panel->stars[i] = star;
        panel->newStarMarks[i] = &mark->Object();
    }
}

// Where the race's diamonds came from: label and value cells, two to a row;
// the panel hides the cells it does not need and a row whose cells are all hidden.
void BuildBreakdown(GameObject* column, SuccessPanel* panel) {
    const float cellWidth = (BREAKDOWN_WIDTH - BREAKDOWN_GAP) * 0.5f;
    UIElement* box = ui::CreateRect(column, "Breakdown", Vec2(BREAKDOWN_WIDTH, 0.0f));
    auto* rows = box->Object().AddComponent<UILayoutGroup>();
    rows->direction = LayoutDirection::Vertical;
    rows->fitContent = true;
    GameObject* row = nullptr;
    for (std::size_t i = 0; i < SuccessPanel::BREAKDOWN_LINES; ++i) {
        if (i % 2 == 0) {
            UIElement* r = ui::CreateRect(&box->Object(), "Row" + std::to_string(i / 2 + 1), Vec2(BREAKDOWN_WIDTH, BREAKDOWN_LINE));
            auto* cells = r->Object().AddComponent<UILayoutGroup>();
            cells->direction = LayoutDirection::Horizontal;
            cells->spacing = BREAKDOWN_GAP;
            row = &r->Object();
        }
        UIElement* line = ui::CreateRect(row, "Line" + std::to_string(i + 1), Vec2(cellWidth, BREAKDOWN_LINE));
        UIText* label = TextBuilder::Label(&line->Object(), "Label", "", BREAKDOWN_TEXT,
                                           Vec2(cellWidth - BREAKDOWN_VALUE, BREAKDOWN_LINE), Palette::TEXT_DIM);
        label->alignX = TextAlignX::Left;
        Anchoring::Place(label, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f));
        UIText* value = TextBuilder::Caption(&line->Object(), "Value", "", BREAKDOWN_TEXT,
                                             Vec2(BREAKDOWN_VALUE, BREAKDOWN_LINE), Palette::GOLD);
        value->alignX = TextAlignX::Right;
        Anchoring::Place(value, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f));
        panel->breakdown.push_back({&line->Object(), label, value});
    }
}

// "Leave without your N diamonds?": asked before the garage button forfeits a reward.
void BuildForfeitQuestion(GameObject* root, SuccessPanel* panel) {
    UIElement* cover = ui::CreateRect(root, "ForfeitConfirm", Vec2(0.0f));
    cover->StretchToParent();
    GameObject* o = &cover->Object();
    PanelBuilder::Scrim(o, "Scrim");
    UIImage* card = ColumnCard(o, 420.0f, 0.0f);
    GameObject* c = &card->Object();
    UIText* question = TextBuilder::Caption(c, "forfeitTxt", "", TypeScale::HEADING, Vec2(380.0f, 84.0f));
    question->wrap = true;
    TextBuilder::Body(c, "Hint", "The level stays unfinished.", Vec2(380.0f, 30.0f));
    UIButton* stay = ButtonBuilder::Primary(c, "stayBtn", "Stay", WIDE_BUTTON);
    UIButton* leave = WithIcon(ButtonBuilder::Secondary(c, "forfeitBtn", "Leave", SECONDARY_BUTTON), IconKind::Home);
    o->SetActive(false);
    panel->forfeitConfirm = o;
    panel->forfeitTxt = question;
    panel->stayBtn = stay;
    panel->forfeitBtn = leave;
}

}  // namespace

// A column that grows with what it shows: on general levels the escape
// caption and the card row are hidden and the card closes up around the
// diamonds. The doubling button keeps its slot when it goes, so the buttons
// under it never move under the finger.
SuccessPanel* RacePanels::BuildSuccess(GameObject* canvas) {
    GameObject* root = PanelRoot(canvas, "SuccessPanel");
    auto* panel = root->AddComponent<SuccessPanel>();
    UIImage* card = ColumnCard(root, 460.0f, 30.0f, SUCCESS_GAP);
    GameObject* c = &card->Object();

    UIElement* header = ui::CreateRect(c, "Header", Vec2(420.0f, 56.0f));
    Anchoring::Place(TextBuilder::Title(&header->Object(), "Title", "Level complete", Vec2(380.0f, 56.0f)), Vec2(0.5f),
                     Vec2(0.5f), Vec2(0.0f));
    BuildStars(c, panel);
    BuildBreakdown(c, panel);

    UIText* diamonds =
        RewardRow(c, "DiamondReward", IconKind::Diamond, "diamondTxt", "0", TypeScale::NUMBER_HERO, Palette::GOLD,
                  Vec2(320.0f, 88.0f), 0.0f);
    UIText* tips = TextBuilder::Caption(c, "escapeDoubleTips",
                                        "Escaped the police: <color=#FFD647>diamonds x2</color>", TypeScale::BODY,
                                        Vec2(420.0f, 30.0f));
    tips->richText = true;
    UIText* cards = RewardRow(c, "cardRewardItem", IconKind::Card, "cardRewardTxt", "+2", TypeScale::NUMBER + 4.0f,
                              Palette::TEXT, Vec2(210.0f, 60.0f), 0.0f);
    UIElement* slot = ui::CreateRect(c, "DoubleSlot", WIDE_BUTTON);
    UIButton* doubled = WithIcon(
        ButtonBuilder::Coloured(&slot->Object(), "doubleRewardBtn", "Double x2", WIDE_BUTTON, Palette::SUCCESS),
        IconKind::Play);
    UIButton* collect = ButtonBuilder::Primary(c, "collectBtn", "Collect", WIDE_BUTTON);
    UIButton* menu = WithIcon(ButtonBuilder::Secondary(c, "menuBtn", "Garage", LEAVE_BUTTON), IconKind::Home);
    BuildForfeitQuestion(root, panel);

    panel->diamondTxt = diamonds;
    panel->doubleRewardBtn = &doubled->Object();
    panel->collectBtn = collect;
    panel->menuBtn = menu;
    panel->escapeDoubleTips = tips;
    panel->cardRewardItem = cards->Object().Parent();
    panel->cardRewardTxt = cards;
    return panel;
}

FailedPanel* RacePanels::BuildFailed(GameObject* canvas) {
    GameObject* root = PanelRoot(canvas, "FailedPanel");
    UIPadding padding = CARD_PADDING;
    padding.bottom += DIAL_BADGE_DROP;
    UIImage* card = ColumnCard(root, 440.0f, FAILED_CARD_Y, 6.0f, padding);
    GameObject* c = &card->Object();
    TextBuilder::Title(c, "Title", "Wrecked!", Vec2(380.0f, 56.0f));
    TextBuilder::Body(c, "Hint", "Watch a video to drive on from here", Vec2(380.0f, 30.0f));
    ui::CreateRect(c, "Gap", Vec2(0.0f, ROW_GAP));  // the dial stands apart from the words
    GameObject* d = &ui::CreateRect(c, "ReviveDial", DIAL)->Object();
    UIImage* track = ui::CreateImage(d, "Track", Vec2(214.0f), Vec4(0.0f, 0.0f, 0.0f, 0.35f), 107.0f);
    track->ringThickness = 14.0f;
    track->catchesPointer = false;
    UIImage* cd1 = ui::CreateImage(d, "Cd1", Vec2(214.0f), Palette::ACCENT, 107.0f);
    cd1->ringThickness = 14.0f;
    cd1->fillMethod = UIFillMethod::Radial;
    cd1->fillOrigin = UIImage::FILL_FROM_TOP;
    cd1->catchesPointer = false;
    UIImage* cd2 = ui::CreateImage(d, "Cd2", Vec2(182.0f), Palette::WithAlpha(Palette::GOLD, 0.7f), 91.0f);
    cd2->ringThickness = 5.0f;
    cd2->fillMethod = UIFillMethod::Radial;
    cd2->fillOrigin = UIImage::FILL_FROM_TOP;
    cd2->fillClockwise = false;
    cd2->catchesPointer = false;

    UIButton* revive = ButtonBuilder::Coloured(d, "continueBtn", "", Vec2(150.0f), Palette::ACCENT);
    revive->GetComponent<UIImage>()->cornerRadius = 75.0f;
    Anchoring::Place(Icons::Create(&revive->Object(), "Icon", IconKind::Play, 56.0f), Vec2(0.5f), Vec2(0.5f),
                     Vec2(4.0f, 16.0f));
    Anchoring::Place(TextBuilder::Caption(&revive->Object(), "Label", "Revive", 24.0f, Vec2(140.0f, 32.0f)), Vec2(0.5f),
                     Vec2(0.5f), Vec2(0.0f, -34.0f));

    UIImage* badge = ui::CreateImage(d, "Seconds", Vec2(60.0f, 40.0f), Palette::PANEL, 20.0f);
    badge->outlineWidth = 2.0f;
    badge->outlineColour = Palette::ACCENT;
    badge->catchesPointer = false;
    Anchoring::Place(badge, Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(0.0f, 0.0f));
    UIText* seconds = TextBuilder::Number(&badge->Object(), "cdTxt", "10", 26.0f, Vec2(56.0f, 36.0f), Palette::TEXT);

    UIButton* restart = WithIcon(ButtonBuilder::Secondary(root, "restartBtn", "Restart", SECONDARY_BUTTON), IconKind::Restart);
    Anchoring::Place(restart, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f),
                     Vec2(0.0f, BOTTOM_MARGIN + SECONDARY_BUTTON.y + BUTTON_GAP));
    UIButton* menu = WithIcon(ButtonBuilder::Secondary(root, "menuBtn", "Garage", SECONDARY_BUTTON), IconKind::Home);
    Anchoring::Place(menu, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, BOTTOM_MARGIN));

    auto* panel = root->AddComponent<FailedPanel>();
    panel->restartBtn = Anchoring::Rect(restart);
    panel->menuBtn = Anchoring::Rect(menu);
    panel->continueBtn = &revive->Object();
    panel->Cd1 = cd1;
    panel->Cd2 = cd2;
    panel->cdTxt = seconds;
    return panel;
}
