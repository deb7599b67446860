/*
 * Creates the race's HUD canvas and hands its parts to a GameUI on the canvas root. Each helper
 * builds one widget under the parent it is given, adds the component that will run it and fills in
 * that component's references. Most widgets are rows of a vertical layout column, while the police
 * marker, the feedback layer and the panels hang directly on the root. Build's order matters
 * twice: it sets the column's order from top to bottom, and it decides what lies over what, with
 * the panels last. Widgets that start hidden are switched off here and left for their owners to
 * show.
 */
#include "ui/race/RaceHud.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayoutGroup.h"
#include "ui/race/DistanceIndicator.h"
#include "ui/race/GameUI.h"
#include "ui/race/GemsView.h"
#include "ui/race/HealthIndicator.h"
#include "ui/race/ObjectivesView.h"
#include "ui/race/Overtake.h"
#include "ui/race/ScoreView.h"
#include "ui/race/FailedPanel.h"
#include "ui/race/PausePanel.h"
#include "ui/race/SuccessPanel.h"
#include "ui/race/RaceFeedback.h"
#include "ui/race/RacePanels.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

// The HUD's column, top to bottom: the row of health and pause, the
// progress bar, the diamond counter (bonus levels), the overtake sign's
// row (general levels). Rows that a level hides take no room.
constexpr float TOP_MARGIN = 40.0f;  // clear of a tall phone's top 3 % (35 of its 1170 canvas units)
constexpr float SIDE_MARGIN = 20.0f;
constexpr float ROW_GAP = 14.0f;
// 540 - 2 * 20 = 500 units, the room that widgets pinned to a row's two ends share.
constexpr float ROW_WIDTH = 540.0f - 2.0f * SIDE_MARGIN;  // the canvas is always 540 units wide
constexpr float PAUSE_SIZE = 62.0f;
constexpr Vec2 OVERTAKE_SIZE{180.0f, 250.0f};
// The row of the level's objectives (left) and the running diamonds (right).
constexpr float OBJECTIVE_LINE = 26.0f;
constexpr float OBJECTIVE_GAP = 2.0f;
constexpr UIPadding OBJECTIVES_PADDING{10.0f, 10.0f, 6.0f, 6.0f};
constexpr float OBJECTIVES_WIDTH = 310.0f;
constexpr float OBJECTIVE_TEXT = 17.0f;
constexpr Vec2 SCORE_SIZE{150.0f, 52.0f};
constexpr std::size_t MAX_OBJECTIVES = 3;
// Measured at the sign's full size; BuildOvertake multiplies it by the sign's scale.
constexpr float OVERTAKE_FROM_RIGHT = 176.0f;  // the sign's left edge, in from the column's right edge

// A full-width row of the column, for widgets pinned to its ends.
GameObject* Row(GameObject* column, const char* name, float height) {
    // The row has a fixed size and no layout of its own, so its children keep the places given by
    // their anchors.
    return &ui::CreateRect(column, name, Vec2(ROW_WIDTH, height))->Object();
}

GameObject* BuildColumn(GameObject* root) {
    UIElement* band = ui::CreateRect(root, "HudColumn", Vec2(0.0f));
    // The band starts with no height, and fitContent below lets it grow with the rows it shows.
    Anchoring::TopBand(band, 0.0f, TOP_MARGIN, SIDE_MARGIN);
    auto* column = band->Object().AddComponent<UILayoutGroup>();
    column->direction = LayoutDirection::Vertical;
    // With the diamond counter hidden and the other rows shown, the sign's row starts 260 units
    // down: 40 + 62 + 14 + 22 + 14 + 94 + 14. Showing the counter adds its 62 and one more gap.
    column->spacing = ROW_GAP;
    column->crossAlign = UIAlign::Center;
    column->fitContent = true;
    return &band->Object();
}

// Turns the pointer off so that a press on the picture still steers the car. Pills from
// PanelBuilder::Inset do not pass through here, so their builders clear the flag themselves.
UIImage* Plain(GameObject* parent, const std::string& name, Vec2 size, const Vec4& colour, float radius = 0.0f) {
    UIImage* image = ui::CreateImage(parent, name, size, colour, radius);
    image->catchesPointer = false;
    return image;
}

// The health bar: a red cross badge and a rounded track whose fill drains.
GameObject* BuildHealth(GameObject* root) {
    UIImage* pill = PanelBuilder::Inset(root, "HealthIndicator", Vec2(236.0f, 48.0f));
    pill->catchesPointer = false;
    Anchoring::Place(pill, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f));
    GameObject* p = &pill->Object();
    UIImage* badge = Plain(p, "Badge", Vec2(38.0f), Palette::DANGER, 19.0f);
    badge->outlineWidth = 2.0f;
    badge->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.8f);
    Anchoring::Place(badge, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(5.0f, 0.0f));
    // Two crossed bars, 20 by 7 and 7 by 20, form the white cross.
    Anchoring::Place(Plain(&badge->Object(), "Bar", Vec2(20.0f, 7.0f), Vec4(1.0f), 2.0f), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    Anchoring::Place(Plain(&badge->Object(), "Bar", Vec2(7.0f, 20.0f), Vec4(1.0f), 2.0f), Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));

    UIImage* track = Plain(p, "Track", Vec2(172.0f, 20.0f), Vec4(0.0f, 0.0f, 0.0f, 0.5f), 10.0f);
    // The badge ends at 5 + 38 = 43 and the track runs from 52 to 224, which leaves 12 units at
    // the right of the 236 wide pill.
    Anchoring::Place(track, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(52.0f, 0.0f));
    UIImage* fill = Plain(&track->Object(), "Fill", Vec2(0.0f), Palette::HEALTH_FULL, 8.0f);
    // The fill keeps its full stretched size, 3 units inside the track; health shows through its
    // fill amount, not its width.
    Anchoring::Rect(fill)->StretchToParent({3.0f, 3.0f, 3.0f, 3.0f});
    fill->fillMethod = UIFillMethod::Horizontal;

    // Starts fully transparent over the whole pill, its radius of 24 matching half the pill's
    // height of 48. Created after the badge and the track so that it tints both.
    UIImage* flash = Plain(p, "Flash", Vec2(0.0f), Vec4(Vec3(Palette::DANGER), 0.0f), 24.0f);
    Anchoring::Rect(flash)->StretchToParent({0.0f, 0.0f, 0.0f, 0.0f});

    auto* health = p->AddComponent<HealthIndicator>();
    health->ProgressImg = fill;
    health->FlashImg = flash;
    // The keys run by health lost, not health left: 0 holds the full colour and 1 the low one.
    // Reversing them would show a healthy car in the warning colour.
    health->HealthColor = ColourGradient({{0.0f, Palette::HEALTH_FULL}, {0.5f, Palette::HEALTH_HALF}, {1.0f, Palette::HEALTH_LOW}});
    return p;
}

// The progress bar: a fixed-width track under the top row, a green bar from
// its left end and a gold cursor riding the bar's end; a flag at the finish.
GameObject* BuildDistance(GameObject* root) {
    constexpr Vec2 TRACK{480.0f, 22.0f};
    UIImage* track = Plain(root, "DistanceIndicator", TRACK, Vec4(0.0f, 0.0f, 0.0f, 0.45f), 11.0f);
    track->outlineWidth = 2.0f;
    track->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.45f);
    GameObject* t = &track->Object();
    // Switched off while it is put together and on again at the end, so that DistanceIndicator
    // first becomes active with SelfProgress and Cursor already set.
    t->SetActive(false);  // created with its fields set

    UIImage* bar = Plain(t, "Bar", Vec2(TRACK.x - 6.0f, TRACK.y - 8.0f), Vec4(0.62f, 1.0f, 0.45f, 1.0f), 7.0f);
    bar->gradient = true;
    bar->gradientBottom = Vec4(0.12f, 0.68f, 0.30f, 1.0f);
    // Pinned by its left end, 3 units in, so that a change of width moves only the right end. The
    // full width is 480 - 6 = 474, which leaves 3 units at the finish too.
    Anchoring::Place(bar, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(3.0f, 0.0f));

    UIImage* flag = Plain(t, "Finish", Vec2(18.0f), Vec4(1.0f), 3.0f);
    flag->outlineWidth = 2.0f;
    flag->outlineColour = Palette::INK;
    Anchoring::Place(flag, Vec2(1.0f, 0.5f), Vec2(0.5f), Vec2(-8.0f, 0.0f));
    // Two dark squares on opposite corners of the white one make a small chequered flag.
    for (Vec2 at : {Vec2(-4.0f, 4.0f), Vec2(4.0f, -4.0f)}) {
        Anchoring::Place(Plain(&flag->Object(), "Check", Vec2(7.0f), Palette::INK), Vec2(0.5f), Vec2(0.5f), at);
    }

    UIImage* cursor = Plain(t, "Cursor", Vec2(28.0f), Palette::GOLD, 14.0f);
    cursor->outlineWidth = 3.0f;
    cursor->outlineColour = Vec4(1.0f);
    cursor->shadow = true;
    // The cursor's centre sits on the bar's left end, which is the place for no progress. It is
    // created after the flag so that it passes over it.
    Anchoring::Place(cursor, Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(3.0f, 0.0f));

    auto* distance = t->AddComponent<DistanceIndicator>();
    distance->SelfProgress = Anchoring::Rect(bar);
    distance->Cursor = Anchoring::Rect(cursor);
    t->SetActive(true);
    return t;
}

UIButton* BuildPauseButton(GameObject* root) {
    // The button's size is also the height of the top row, so it fills the row from top to bottom.
    UIButton* pause = ButtonBuilder::Round(root, "pauseBtn", IconKind::Pause, PAUSE_SIZE,
                                           Palette::WithAlpha(Palette::SECONDARY, 0.92f));
    Anchoring::Place(pause, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f));
    return pause;
}

// The bonus levels' diamond counter, hidden until GameUI shows it.
GameObject* BuildGemsView(GameObject* root) {
    UIImage* pill = PanelBuilder::Inset(root, "GemsView", Vec2(190.0f, 62.0f));
    pill->catchesPointer = false;
    pill->colour = Palette::WithAlpha(Palette::PANEL, 0.8f);
    GameObject* p = &pill->Object();
    // Hidden before GemsView is added, so numTxt is in place by the time the counter is first
    // shown.
    p->SetActive(false);
    Anchoring::Place(Icons::Create(p, "Diamond", IconKind::Diamond, 50.0f), Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f),
                     Vec2(10.0f, 0.0f));
    UIText* count = TextBuilder::Number(p, "numTxt", "0", TypeScale::NUMBER + 4.0f, Vec2(116.0f, 52.0f));
    // The number's box starts at 190 - 14 - 116 = 60, right where the diamond ends (10 + 50).
    Anchoring::Place(count, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-14.0f, 0.0f));
    p->AddComponent<GemsView>()->numTxt = count;
    return p;
}

// The overtake sign, parked beyond the right edge until the first overtake.
// Drawn at SIGN_SCALE: the pay and the combo show large over the car
// (RaceFeedback), so the sign keeps to the corner as the streak's timer.
GameObject* BuildOvertake(GameObject* root) {
    constexpr float SIGN_SCALE = 0.7f;
    UIElement* widget = ui::CreateRect(root, "Overtake", OVERTAKE_SIZE);
    // The offset is in the row's units, which the sign's own scale does not touch, so it is scaled
    // by hand: 176 * 0.7 = 123.2 in from the right. The sign is 180 * 0.7 = 126 wide and so
    // reaches 2.8 past the column, inside the side margin of 20.
    Anchoring::Place(widget, Vec2(1.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(-OVERTAKE_FROM_RIGHT * SIGN_SCALE, 0.0f));
    GameObject* w = &widget->Object();
    w->GetTransform().SetLocalScale(Vec3(SIGN_SCALE));
    // Stays inactive to the end of this function, so the Overtake component has its references,
    // and the prefab that Build adds, before it is first shown.
    w->SetActive(false);

    UIImage* sign = Plain(w, "SignContent", Vec2(112.0f), Palette::PANEL, 56.0f);
    sign->outlineWidth = 2.0f;
    sign->outlineColour = Palette::PANEL_RIM;
    sign->shadow = true;
    Anchoring::Place(sign, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f));
    UIImage* cover = Plain(&sign->Object(), "SignCover", Vec2(98.0f), Palette::GOLD, 49.0f);
    // A radius of half the size and a ring thickness turn the disc into a dial, which the fill
    // amount shortens around the circle from the top.
    cover->ringThickness = 9.0f;
    cover->fillMethod = UIFillMethod::Radial;
    cover->fillOrigin = UIImage::FILL_FROM_TOP;
    UIImage* arrow = Icons::Create(&sign->Object(), "Arrow", IconKind::Play, 50.0f, Palette::TEXT);
    arrow->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));  // points up the road
    Anchoring::Place(arrow, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 3.0f));

    UIText* caption = TextBuilder::Caption(w, "OvertakeContent", "Overtake!", 24.0f, Vec2(180.0f, 32.0f));
    // The parts are stacked by hand from the top edge: the sign to 112, the caption from 118 to
    // 150, the pay from 152 to 198 and the combo pill from 204 to 244, within the height of 250. A
    // change to one height means moving those below it.
    Anchoring::Place(caption, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -118.0f));

    UIElement* gems = ui::CreateRect(w, "GemsContent", Vec2(170.0f, 46.0f));
    Anchoring::Place(gems, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -152.0f));
    UIText* gemsTxt = TextBuilder::Number(&gems->Object(), "GemsTxt", "+5", TypeScale::NUMBER, Vec2(110.0f, 46.0f));
    gemsTxt->alignX = TextAlignX::Right;
    // As in the pay pop, the number is right-aligned against a fixed line, here 26 units right of
    // the centre with the diamond from 32, so longer amounts grow leftwards.
    Anchoring::Place(gemsTxt, Vec2(0.5f), Vec2(1.0f, 0.5f), Vec2(26.0f, 0.0f));
    Anchoring::Place(Icons::Create(&gems->Object(), "Diamond", IconKind::Diamond, 36.0f), Vec2(0.5f), Vec2(0.0f, 0.5f),
                     Vec2(32.0f, 0.0f));

    UIImage* comboPill = Plain(w, "ComboItem", Vec2(150.0f, 40.0f), Palette::ACCENT, 20.0f);
    comboPill->gradient = true;
    comboPill->gradientBottom = Palette::Shade(Palette::ACCENT, 0.8f);
    comboPill->outlineWidth = 2.0f;
    comboPill->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
    Anchoring::Place(comboPill, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -204.0f));
    UIText* combo = TextBuilder::Caption(&comboPill->Object(), "ComboContent", "Combo x2", 22.0f, Vec2(150.0f, 40.0f));

    auto* overtake = w->AddComponent<::Overtake>();
    overtake->ComboItem = &comboPill->Object();
    overtake->SignCover = cover;
    // Overtake gets the sign, the caption, the pay and the combo text as separate rectangles, so
    // each can be moved without the others.
    overtake->SignContent = Anchoring::Rect(sign);
    overtake->OvertakeContent = Anchoring::Rect(caption);
    overtake->ComboContent = Anchoring::Rect(combo);
    overtake->GemsContent = gems;
    overtake->ComboTxt = combo;
    overtake->GemsTxt = gemsTxt;
    return w;
}

// The police marker: a dark pill with a red and a blue light flashing in
// turn, on a band near the bottom; hidden until the police car is behind
// the camera.
UIElement* BuildChaseMarker(GameObject* root) {
    UIElement* band = ui::CreateRect(root, "ChaseBand", Vec2(0.0f, 60.0f));
    // The band stays active and only fixes the place, 40 units above the bottom edge; the marker
    // inside it is what gets hidden and returned.
    Anchoring::BottomBand(band, 60.0f, 40.0f, 0.0f);
    UIImage* marker = Plain(&band->Object(), "chaseEff", Vec2(150.0f, 54.0f), Palette::PANEL, 27.0f);
    marker->outlineWidth = 2.0f;
    marker->outlineColour = Palette::WithAlpha(Palette::POLICE_RED, 0.9f);
    marker->shadow = true;
    Anchoring::Place(marker, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    GameObject* m = &marker->Object();
    // The sign of x picks the side: 24 puts the red light 24 units in from the left end, and -24
    // puts the blue one as far in from the right. The last value is the alpha the light starts
    // from.
    const struct {
        const char* name;
        Vec4 colour;
        float x;
        float from;
    } lights[] = {{"Red", Palette::POLICE_RED, 24.0f, 1.0f}, {"Blue", Palette::POLICE_BLUE, -24.0f, 0.25f}};
    for (const auto& l : lights) {
        UIImage* light = Plain(m, l.name, Vec2(26.0f), l.colour, 13.0f);
        light->shadow = true;
        light->shadowColour = Palette::WithAlpha(l.colour, 0.7f);
        // With no offset, the soft shadow in the light's own colour spreads evenly and reads as a
        // glow.
        light->shadowOffset = Vec2(0.0f);
        light->shadowSoftness = 10.0f;
        Anchoring::Place(light, Vec2(l.x < 0.0f ? 1.0f : 0.0f, 0.5f), Vec2(0.5f), Vec2(l.x, 0.0f));
        light->SetAlpha(l.from);
        // The target mirrors the start: red goes from 1 to 0.25 while blue goes from 0.25 to 1.
        // Both take 0.25 seconds each way, so they stay in opposite phase and repeat every half
        // second.
        UITween::Fade(*light, 1.25f - l.from, 0.25f)
            .SetEase(Ease::InOutSine)
            .SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    }
    Anchoring::Place(TextBuilder::Caption(m, "Label", "POLICE", 18.0f, Vec2(80.0f, 30.0f)), Vec2(0.5f), Vec2(0.5f),
                     Vec2(0.0f, 1.0f));
    m->SetActive(false);
    return Anchoring::Rect(marker);
}

// One objective's line: the tick, the words and the progress at the right.
ObjectivesView::Line BuildObjectiveLine(GameObject* list, std::size_t index) {
    // 310 less the padding of 10 on both sides leaves 290 for a line.
    const float width = OBJECTIVES_WIDTH - OBJECTIVES_PADDING.left - OBJECTIVES_PADDING.right;
    UIElement* row = ui::CreateRect(list, "Objective" + std::to_string(index + 1), Vec2(width, OBJECTIVE_LINE));
    GameObject* r = &row->Object();
    UIImage* tick = Icons::Create(r, "Tick", IconKind::Check, OBJECTIVE_LINE - 4.0f);
    Anchoring::Place(tick, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f));
    constexpr float PROGRESS_WIDTH = 60.0f;
    // The words get 290 - 26 - 60 - 4 = 200 units. They run from 28 to 228, between the tick,
    // which ends at 22, and the progress, which starts at 230.
    UIText* text = TextBuilder::Caption(r, "Text", "", OBJECTIVE_TEXT,
                                        Vec2(width - OBJECTIVE_LINE - PROGRESS_WIDTH - 4.0f, OBJECTIVE_LINE));
    text->alignX = TextAlignX::Left;
    Anchoring::Place(text, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(OBJECTIVE_LINE + 2.0f, 0.0f));
    UIText* progress = TextBuilder::Caption(r, "Progress", "", OBJECTIVE_TEXT, Vec2(PROGRESS_WIDTH, OBJECTIVE_LINE));
    progress->alignX = TextAlignX::Right;
    Anchoring::Place(progress, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f));
    // The values follow the order of the fields of ObjectivesView::Line; the row comes first so
    // that the view can reach the line as a whole.
    return {r, tick, text, progress};
}

// The level's objectives, a dim pill of lines at the row's left.
void BuildObjectives(GameObject* row) {
    // The height is 0 because fitContent takes it from the lines.
    UIImage* list = PanelBuilder::Inset(row, "ObjectivesView", Vec2(OBJECTIVES_WIDTH, 0.0f));
    list->catchesPointer = false;
    list->colour = Palette::WithAlpha(Palette::PANEL, 0.55f);
    // Held by its top left corner, so a change of height moves only the lower edge.
    Anchoring::Place(list, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(0.0f));
    auto* column = list->Object().AddComponent<UILayoutGroup>();
    column->direction = LayoutDirection::Vertical;
    column->spacing = OBJECTIVE_GAP;
    column->padding = OBJECTIVES_PADDING;
    column->fitContent = true;
    auto* view = list->Object().AddComponent<ObjectivesView>();
    // Creates the most lines a level can use, with empty texts for the view to fill.
    for (std::size_t i = 0; i < MAX_OBJECTIVES; ++i) view->lines.push_back(BuildObjectiveLine(&list->Object(), i));
}

// The race's running diamonds, a pill at the row's right.
void BuildScore(GameObject* row) {
    // This name and "scoreTxt" below are what the overtake's pay pop looks for as its target;
    // renaming either one means changing RaceFeedback as well.
    UIImage* pill = PanelBuilder::Inset(row, "ScoreView", SCORE_SIZE);
    pill->catchesPointer = false;
    pill->colour = Palette::WithAlpha(Palette::PANEL, 0.8f);
    Anchoring::Place(pill, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.0f));
    GameObject* p = &pill->Object();
    Anchoring::Place(Icons::Create(p, "Diamond", IconKind::Diamond, SCORE_SIZE.y - 10.0f), Vec2(0.0f, 0.5f),
                     Vec2(0.0f, 0.5f), Vec2(8.0f, 0.0f));
    // The number's box is 150 - 64 = 86 wide and starts at 52, just after the diamond, which ends
    // at 8 + 42 = 50.
    UIText* count = TextBuilder::Number(p, "scoreTxt", "0", TypeScale::COUNTER, Vec2(SCORE_SIZE.x - 64.0f, SCORE_SIZE.y - 6.0f));
    count->alignX = TextAlignX::Right;
    Anchoring::Place(count, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-12.0f, 0.0f));
    p->AddComponent<ScoreView>()->scoreTxt = count;
}

GameObject* BuildScoreRow(GameObject* column) {
    // Room for a full list whatever the level has: 6 + 6 + 3 * 26 + 2 * 2 = 94 units. The row does
    // not measure its children, so these terms must follow the list's own padding, line height and
    // gap.
    const float height = OBJECTIVES_PADDING.top + OBJECTIVES_PADDING.bottom +
                         static_cast<float>(MAX_OBJECTIVES) * OBJECTIVE_LINE +
                         static_cast<float>(MAX_OBJECTIVES - 1) * OBJECTIVE_GAP;
    GameObject* row = Row(column, "ScoreRow", height);
    BuildObjectives(row);
    BuildScore(row);
    return row;
}

}  // namespace

GameUI* RaceHud::Build() {
    Canvas* canvas = ui::CreateCanvas("HUD", CanvasMode::Screen);
    GameObject* root = &canvas->Object();
    GameObject* column = BuildColumn(root);
    GameObject* topRow = Row(column, "TopRow", PAUSE_SIZE);
    // Health and pause share one row, pinned to its left and right ends: 236 + 62 of its 500
    // units.
    GameObject* health = BuildHealth(topRow);
    UIButton* pause = BuildPauseButton(topRow);
    GameObject* distance = BuildDistance(column);
    GameObject* gems = BuildGemsView(column);
    GameObject* score = BuildScoreRow(column);
    // The row takes the sign's unscaled height of 250. It is the last in the column, so this moves
    // no other widget.
    GameObject* overtake = BuildOvertake(Row(column, "OvertakeRow", OVERTAKE_SIZE.y));
    UIElement* chase = BuildChaseMarker(root);
    // Made after the widgets and before the panels, so that the flash and the pops lie over the
    // former and under the latter.
    RaceFeedback::Build(root);
    // The template comes from RaceFeedback but belongs to the sign's component, so the two are
    // joined here, while the sign is still inactive.
    overtake->GetComponent<::Overtake>()->BrokenEffPrefab = RaceFeedback::BrokenStreakTemplate();

    auto* ui = root->AddComponent<GameUI>();
    ui->pauseBtn = pause;
    // The diamond counter and the overtake sign are left out of this list and handed over in
    // fields of their own, as both start hidden.
    ui->raceOnly = {health, distance, &pause->Object(), score};
    ui->GemsView = gems;
    ui->Overtake = overtake;
    ui->chaseEff = chase;
    // Built last to cover everything else on the canvas; they go on the root because the column
    // would lay them out as rows.
    ui->pausePanel = RacePanels::BuildPause(root);
    ui->successPanel = &RacePanels::BuildSuccess(root)->Object();
    ui->failedPanel = &RacePanels::BuildFailed(root)->Object();
    return ui;
}
