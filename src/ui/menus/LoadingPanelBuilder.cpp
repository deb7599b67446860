/*
 * Assembles the loading screen as a tree of UI objects and hands the parts that change later to
 * the LevelLoading component on its root. Build creates that root and component first, because
 * BuildObjectives and ProgressBar write into the component. The frame, name and objectives hang
 * from the top edge, the roads sit around the middle, and the tip, bar and caption stand on the
 * bottom edge, so a taller screen widens the gaps between these groups instead of stretching them.
 * The level's texts start empty and the bar at zero.
 */
#include "ui/menus/LoadingPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "race/LevelLoading.h"
#include "race/LevelLoadingRoad.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonSkin.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

// The picture is 470 wide in a 488 wide frame, which leaves a border of 9 on the left and on the
// right.
const Vec2 FRAME{488.0f, LevelLoading::FRAME_HEIGHT};
const Vec2 PICTURE{470.0f, 272.0f};
const Vec2 NAME{500.0f, 56.0f};
const Vec2 ROADS{480.0f, 200.0f};
const Vec2 ROAD{460.0f, 120.0f};
constexpr float ROADS_Y = -40.0f;  // below the screen's middle
const Vec2 PIECE{110.0f, 22.0f};
// Shorter than a piece's width of 110, so level neighbours overlap by 10 and the road shows no
// gaps.
constexpr float PIECE_STEP = 100.0f;
constexpr float PIN = 58.0f;
// The outer pieces are centred at 150 and reach out to 205, so a pin at 180 covers the end of the
// road.
constexpr float PIN_X = 180.0f;
const Vec2 ALERT{250.0f, 44.0f};
constexpr float ALERT_Y = 62.0f;
const Vec2 TIP{460.0f, 70.0f};
const Vec2 TRACK{440.0f, 26.0f};
const Vec2 CAPTION{300.0f, 30.0f};
constexpr int ROAD_COUNT = 3;
// The level's objectives, a star and a line each, under the picture.
constexpr float OBJECTIVE_LINE = 28.0f;
constexpr float OBJECTIVE_WIDTH = 400.0f;
constexpr std::size_t OBJECTIVE_LINES = 3;

// Needs a valid `loading`. Lines are appended in order, so entry i of objectiveTxts is the text of
// "Objective" i + 1; running this twice for one screen would append a second set. The block starts
// with zero height because the layout group, with fitContent on, is left to size it from its
// lines.
void BuildObjectives(GameObject* screen, LevelLoading* loading) {
    UIElement* block = ui::CreateRect(screen, "Objectives", Vec2(OBJECTIVE_WIDTH, 0.0f));
    Anchoring::Place(block, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -LevelLoading::OBJECTIVES_TOP));
    auto* column = block->Object().AddComponent<UILayoutGroup>();
    column->direction = LayoutDirection::Vertical;
    column->spacing = Spacing::HAIRLINE;
    column->fitContent = true;
    for (std::size_t i = 0; i < OBJECTIVE_LINES; ++i) {
        UIElement* line = ui::CreateRect(&block->Object(), "Objective" + std::to_string(i + 1),
                                         Vec2(OBJECTIVE_WIDTH, OBJECTIVE_LINE));
        UIImage* star = Icons::Create(&line->Object(), "Star", IconKind::Star, OBJECTIVE_LINE - 2.0f, Palette::GOLD);
        Anchoring::Place(star, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f));
        // The text starts one star column plus a gap from the left, and its width is reduced by
        // the same amount, so its right edge meets the line's right edge at 400.
        UIText* text = TextBuilder::Caption(&line->Object(), "Text", "", TypeScale::NOTE,
                                            Vec2(OBJECTIVE_WIDTH - OBJECTIVE_LINE - Spacing::TIGHT, OBJECTIVE_LINE));
        text->alignX = TextAlignX::Left;
        Anchoring::Place(text, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(OBJECTIVE_LINE + Spacing::TIGHT, 0.0f));
        loading->objectiveTxts.emplace_back(text);
    }
    loading->objectives = &block->Object();
}

}  // namespace

// `bends` holds the heights of the four pieces from left to right; the first and last also give
// the heights of the two pins. The road is returned switched off, with its number texts and alert
// already stored in its LevelLoadingRoad.
LevelLoadingRoad* LoadingPanelBuilder::RoadPicture(GameObject* parent, int index, const std::array<float, 4>& bends) {
    UIElement* root = ui::CreateRect(parent, "Road" + std::to_string(index), ROAD);
    // Inside the 200 high "Roads" box this offset puts the 120 high road flush with the bottom:
    // -40 - 60 = -100. The space left above takes the alert.
    Anchoring::Place(root, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, ROADS_Y));
    GameObject* o = &root->Object();
    o->SetActive(false);
    // Centres four pieces around x = 0: they land at -150, -50, 50 and 150. The 1.5 is half of the
    // three steps between them, so it must change if the number of bends does.
    const float first = -PIECE_STEP * 1.5f;
    for (std::size_t i = 0; i < bends.size(); ++i) {
        const float x = first + PIECE_STEP * static_cast<float>(i);
        UIImage* piece = ui::CreateImage(o, "Piece", PIECE, Palette::ROAD, PIECE.y * 0.5f);
        piece->outlineWidth = 2.0f;
        piece->outlineColour = Palette::ROAD_LINE;
        Anchoring::Place(piece, Vec2(0.5f), Vec2(0.5f), Vec2(x, bends[i]));
        // Tilts a piece towards the next one, using half the height difference as degrees. From
        // -16 to 18 the difference is 34, giving 17 degrees, close to the true slope of about 19
        // over a step of 100. The last piece has no successor and stays level; the test also keeps
        // bends[i + 1] inside the array.
        piece->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, i + 1 < bends.size() ? (bends[i + 1] - bends[i]) * 0.5f : 0.0f));
    }
    auto* road = o->AddComponent<LevelLoadingRoad>();
    // Makes a round dot (its corner radius is half its size) with a number on it, and returns the
    // number's text, not the dot, since the text is what the road component keeps. The text takes
    // the plain name and the dot gets "Pin" added.
    auto pin = [&](const char* name, float x, float y, const ButtonSkin& skin) {
        UIImage* dot = ui::CreateImage(o, std::string(name) + "Pin", Vec2(PIN), skin.top, PIN * 0.5f);
        skin.ApplyTo(*dot);
        dot->outlineWidth = 3.0f;
        dot->outlineColour = Palette::TEXT;
        Anchoring::Place(dot, Vec2(0.5f), Vec2(0.5f), Vec2(x, y));
        UIText* number = TextBuilder::Caption(&dot->Object(), name, "1", TypeScale::BUTTON, Vec2(PIN - 2.0f));
        Anchoring::Place(number, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, TypeScale::LIFT));
        return number;
    };
    // Each pin takes the height of the road's end piece, so the third shape has its left pin at 22
    // and its right pin at -22.
    road->pin1 = pin("pin1", -PIN_X, bends.front(), ButtonSkin::ACCENT);
    road->pin2 = pin("pin2", PIN_X, bends.back(), ButtonSkin::SECONDARY);
    UIImage* alert = ui::CreateImage(o, "chaseAlertEff", ALERT, Palette::POLICE_RED, ALERT.y * 0.5f);
    ButtonSkin{Palette::POLICE_RED, Palette::POLICE_BLUE}.ApplyTo(*alert);
    alert->outlineWidth = 2.0f;
    alert->outlineColour = Palette::TEXT;
    Anchoring::Place(alert, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, ALERT_Y));
    UIText* alertText = TextBuilder::Caption(&alert->Object(), "Text", "Police chase!", TypeScale::LABEL,
                                             ALERT - Vec2(10.0f, 4.0f));
    Anchoring::Place(alertText, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, TypeScale::LIFT));
    // An endless yoyo: 0.35 s up to 1.08 and 0.35 s back, one pulse every 0.7 s.
    Tween::Scale(alert->GetTransform(), 1.08f, 0.35f).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    // The alert has its own switch, so turning the road on does not bring it up; it appears once
    // chaseAlertEff is activated.
    alert->Object().SetActive(false);
    road->chaseAlertEff = &alert->Object();
    return road;
}

// The screen must already carry a LevelLoading, because the pointer found here is used without a
// check.
void LoadingPanelBuilder::ProgressBar(GameObject* screen) {
    auto* loading = screen->GetComponent<LevelLoading>();
    UIImage* track = ui::CreateImage(screen, "ProgressTrack", TRACK, Palette::WithAlpha(Palette::TRACK, 0.6f), TRACK.y * 0.5f);
    track->outlineWidth = 2.0f;
    track->outlineColour = Palette::TRACK_RIM;
    Anchoring::Place(track, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, LevelLoading::TRACK_BOTTOM));
    UIImage* fill = ui::CreateImage(&track->Object(), "progressImg", Vec2(0.0f), ButtonSkin::ACCENT.top, TRACK.y * 0.5f - 2.0f);
    ButtonSkin::ACCENT.ApplyTo(*fill);
    // The fill was created with zero size because it takes its size from the track. The inset of 3
    // on each side keeps the track visible as a rim around it.
    fill->GetComponent<UIElement>()->StretchToParent({3.0f, 3.0f, 3.0f, 3.0f});
    fill->fillMethod = UIFillMethod::Horizontal;
    // Progress is shown by the fill amount and not by resizing the image, so the bar starts empty
    // at 0 and is full at 1.
    fill->SetFillAmount(0.0f);
    loading->progressImg = fill;
    UIText* caption = TextBuilder::Caption(screen, "Caption", "Loading", TypeScale::NOTE, CAPTION, Palette::TEXT_DIM);
    Anchoring::Place(caption, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, LevelLoading::CAPTION_BOTTOM));
}

// Returns the root switched off; activating that one object brings up the whole screen.
GameObject* LoadingPanelBuilder::Build(GameObject* canvas) {
    UIImage* back = ui::CreateImage(canvas, "LevelLoading", Vec2(0.0f), Palette::LOADING);
    back->gradient = true;
    back->gradientBottom = Palette::LOADING_DEEP;
    back->GetComponent<UIElement>()->StretchToParent();
    GameObject* o = &back->Object();
    // Switched off before anything is added, so the screen is not active while LevelLoading's
    // fields are still unset.
    o->SetActive(false);
    auto* loading = o->AddComponent<LevelLoading>();

    UIImage* frame = PanelBuilder::Panel(o, "LevelFrame", FRAME, 22.0f);
    // Anchor and pivot are both on the top edge and y grows upwards, so a distance down from the
    // top is passed as a negative offset.
    Anchoring::Place(frame, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -LevelLoading::FRAME_TOP));
    UIImage* icon = ui::CreateImage(&frame->Object(), "levelIcon", PICTURE, Palette::TEXT, 16.0f);
    icon->catchesPointer = false;
    Anchoring::Place(icon, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f));
    loading->levelIcon = icon;
    UIText* name = TextBuilder::Caption(o, "levelNameTxt", "", TypeScale::TITLE, NAME, Palette::GOLD);
    name->autoShrink = true;
    Anchoring::Place(name, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -LevelLoading::NAME_TOP));
    loading->levelNameTxt = name;

    UIElement* roads = ui::CreateRect(o, "Roads", ROADS);
    Anchoring::Place(roads, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, ROADS_Y));
    // One row per road, piece heights from left to right: a straight road, a zigzag, and one
    // falling from 22 to -22.
    const std::array<std::array<float, 4>, ROAD_COUNT> shapes{
        {{0.0f, 0.0f, 0.0f, 0.0f}, {-16.0f, 18.0f, -12.0f, 14.0f}, {22.0f, 8.0f, -8.0f, -22.0f}}};
    // Order matters: roads[i] is the object named "Road" i with shape i. The roads share one
    // position, so two active at once would be drawn over each other.
    for (int i = 0; i < ROAD_COUNT; ++i) loading->roads.emplace_back(RoadPicture(&roads->Object(), i, shapes[static_cast<std::size_t>(i)]));

    UIText* tip = TextBuilder::Label(o, "tipsTxt", "", TypeScale::NOTE, TIP);
    tip->wrap = true;
    Anchoring::Place(tip, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, LevelLoading::TIP_BOTTOM));
    loading->tipsTxt = tip;
    BuildObjectives(o, loading);
    ProgressBar(o);
    return o;
}
