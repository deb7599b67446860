/*
 * Lays out the start screen on a new canvas: a shaded title band at the top and a pulsing button
 * at the bottom. PlayButton also adds the StartSceneUI component and hands it the button, so the
 * layout stays here and the behaviour there. Build runs once per screen and keeps no state.
 */
#include "ui/start/StartScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "ui/start/StartSceneUI.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Spacing.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

namespace {

// Leaves room below the text: 140 of padding, 100 for the name and 32 for the tagline make 272,
// plus the spacing.
constexpr float BAND_HEIGHT = 500.0f;
constexpr float TITLE_TOP = 140.0f;  // the name's top edge below the screen's
const Vec2 TITLE{520.0f, 100.0f};
constexpr float TITLE_OUTLINE = 6.0f;
const Vec2 TAGLINE{500.0f, 32.0f};
constexpr float TAGLINE_OUTLINE = 2.0f;
const Vec2 PLAY{320.0f, 96.0f};
constexpr float PLAY_BOTTOM = 150.0f;
constexpr float PULSE = 1.05f;
constexpr float PULSE_TIME = 0.6f;

}  // namespace

// A shade from the top edge that fades out under the tagline: the title reads on any sky, and no bare
// strip of sky is left above it on tall screens.
void StartScreen::Title(GameObject* canvas) {
    UIImage* band = ui::CreateImage(canvas, "TitleBand", Vec2(0.0f, BAND_HEIGHT), Palette::TITLE_BAND);
    Anchoring::TopBand(band, BAND_HEIGHT, 0.0f, 0.0f);
    band->gradient = true;
    // The same colour with no alpha, so the band fades out without changing hue.
    band->gradientBottom = Palette::WithAlpha(Palette::TITLE_BAND, 0.0f);
    band->catchesPointer = false;
    auto* column = band->Object().AddComponent<UILayoutGroup>();
    column->direction = LayoutDirection::Vertical;
    column->spacing = Spacing::HAIRLINE;
    // The band begins at the screen's top edge, so this padding alone sets how far down the name
    // sits.
    column->padding.top = TITLE_TOP;
    column->crossAlign = UIAlign::Center;
    UIText* title = TextBuilder::Caption(&band->Object(), "Title", "KESTROVA", TypeScale::LOGO, TITLE, Palette::GOLD);
    title->outlineWidth = TITLE_OUTLINE;
    UIText* tagline = TextBuilder::Label(&band->Object(), "Tagline", "Hold to overtake. Release to get back.",
                                         TypeScale::NOTE, TAGLINE);
    tagline->outlineWidth = TAGLINE_OUTLINE;
}

void StartScreen::PlayButton(GameObject* canvas) {
    UIButton* login = ButtonBuilder::Skinned(canvas, "loginBtn", "Play", PLAY, ButtonSkin::ACCENT, TypeScale::BUTTON_HERO);
    Anchoring::Place(login, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, PLAY_BOTTOM));
    // Grows by 5 percent in 0.6 s and shrinks back in the same time, so a full pulse takes 1.2 s.
    Tween::Scale(login->GetTransform(), PULSE, PULSE_TIME).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);
    // The button must be assigned before the component's OnStart, which adds the click listener
    // only if it is set.
    canvas->AddComponent<StartSceneUI>()->loginBtn = login;
}

void StartScreen::Build() {
    Canvas* canvas = ui::CreateCanvas("StartCanvas", CanvasMode::Screen);
    Title(&canvas->Object());
    PlayButton(&canvas->Object());
}
