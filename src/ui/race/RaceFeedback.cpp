/*
 * Assembles the effects that answer an overtake, a lost streak or a hit. Build stretches one layer
 * over the canvas, puts the hidden edge flash in it and gives the layer the components that will
 * drive the flash and the pay pops. BrokenStreakTemplate is separate: Build does not call it, and
 * the caller passes its result to the overtake sign. Both templates start from PopRoot, which
 * returns the CarPop so that a builder can set its motion and reach its object to fill it.
 */
#include "ui/race/RaceFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "ui/race/CarPop.h"
#include "ui/race/HitFlash.h"
#include "ui/race/OvertakePops.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Palette.h"
#include "ui/theme/TextBuilder.h"
#include "ui/theme/TypeScale.h"

using namespace engine;

namespace {

constexpr float PAY_SIZE = 68.0f;    // the "+N" of a pop: larger than the close pass's 50
constexpr float COMBO_SIZE = 30.0f;
constexpr Vec2 PAY_POP{260.0f, 130.0f};
constexpr Vec2 COMBO_PILL{180.0f, 46.0f};
constexpr Vec2 BROKEN_POP{290.0f, 76.0f};
const Vec4 LOST_RED{1.0f, 0.42f, 0.40f, 1.0f};  // the danger red, lighter to read on the dark pill

// Images made here give up the pointer, because the layer spans the screen and a press on it must
// still steer the car.
UIImage* Plain(GameObject* parent, const std::string& name, Vec2 size, const Vec4& colour, float radius = 0.0f) {
    UIImage* image = ui::CreateImage(parent, name, size, colour, radius);
    image->catchesPointer = false;
    return image;
}

// The root of a pop template: its rectangle, an opacity group that lets the
// pointer through and its CarPop.
CarPop* PopRoot(const char* name, Vec2 size) {
    GameObject* tpl = GameObject::CreateTemplate(name);
    tpl->AddComponent<UIElement>()->SetSizeOffset(size);
    auto* group = tpl->AddComponent<UIGroup>();
    // The group speaks for the whole pop, including the texts and icons from the theme builders,
    // which are not switched off one by one.
    group->interactable = false;
    group->blocksPointer = false;
    return tpl->AddComponent<CarPop>();
}

// "+N" in big gold with a diamond, and the combo pill under it.
GameObject* PayPopTemplate() {
    CarPop* pop = PopRoot("OvertakePop", PAY_POP);
    // The target is given by name, so these strings must match the objects RaceHud's BuildScore
    // creates.
    pop->flyTo = {"scoreTxt", "ScoreView"};
    GameObject* p = &pop->Object();
    UIText* pay = TextBuilder::Number(p, "PayTxt", "+5", PAY_SIZE, Vec2(170.0f, 76.0f));
    pay->alignX = TextAlignX::Right;
    pay->outlineWidth = PAY_SIZE * 0.1f;
    // The number ends 24 units right of the centre and the diamond starts at 30, so a longer
    // amount grows leftwards and the gap of 6 stays.
    Anchoring::Place(pay, Vec2(0.5f, 1.0f), Vec2(1.0f, 1.0f), Vec2(24.0f, 0.0f));
    Anchoring::Place(Icons::Create(p, "Diamond", IconKind::Diamond, 52.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, 0.5f),
                     Vec2(30.0f, -38.0f));

    UIElement* combo = ui::CreateRect(p, "PopCombo", COMBO_PILL);
    // Of the pop's 130 units, the number takes 76, the pill 46 and the margin below it 4, which
    // leaves 4 between the two.
    Anchoring::Place(combo, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 4.0f));
    UIImage* pill = Plain(&combo->Object(), "Pill", COMBO_PILL, Palette::ACCENT, COMBO_PILL.y * 0.5f);
    pill->gradient = true;
    pill->gradientBottom = Palette::Shade(Palette::ACCENT, 0.78f);
    pill->outlineWidth = 2.5f;
    pill->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.7f);
    pill->shadow = true;
    UIText* text = TextBuilder::Caption(&combo->Object(), "PopComboTxt", "Combo x2", COMBO_SIZE, COMBO_PILL);
    Anchoring::Place(text, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, TypeScale::LIFT));
    return p;
}

// A red ring with a gap and a cross in it: the streak's dial, broken.
void BrokenRing(GameObject* parent) {
    UIImage* ring = Plain(parent, "Ring", Vec2(50.0f), LOST_RED, 25.0f);
    ring->ringThickness = 6.0f;
    ring->fillMethod = UIFillMethod::Radial;
    ring->fillOrigin = UIImage::FILL_FROM_TOP;
    // Four fifths of the circle are drawn, which leaves a gap of 72 degrees ending at the top.
    ring->SetFillAmount(0.8f);
    Anchoring::Place(ring, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(14.0f, 0.0f));
    Anchoring::Place(Icons::Create(&ring->Object(), "Cross", IconKind::Close, 26.0f, LOST_RED), Vec2(0.5f), Vec2(0.5f),
                     Vec2(0.0f));
}

// "HitFlash", a bare element that scripts can wait for, holding the vignette.
HitFlash* BuildHitFlash(GameObject* layer) {
    UIElement* area = ui::CreateRect(layer, "HitFlash", Vec2(0.0f));
    area->StretchToParent();
    UIImage* vignette = Plain(&area->Object(), "Vignette", Vec2(0.0f), Palette::DANGER);
    Anchoring::Rect(vignette)->StretchToParent();
    vignette->SetPicture(HitFlash::Vignette());
    vignette->type = UIImageType::Sliced;
    const float border = static_cast<float>(HitFlash::Border());
    vignette->slice = Vec4(border);
    // Dividing the border's pixels by the wanted width in units makes the sliced edge EDGE units
    // wide, whatever the picture's resolution.
    vignette->pixelsPerUnit = border / HitFlash::EDGE;
    area->Object().SetActive(false);
    // The component goes on the layer, not on the area just hidden, so its own object stays active
    // between hits.
    auto* flash = layer->AddComponent<HitFlash>();
    flash->Flash = &area->Object();
    flash->FlashImg = vignette;
    return flash;
}

}  // namespace

GameObject* RaceFeedback::BrokenStreakTemplate() {
    CarPop* pop = PopRoot("BrokenStreak", BROKEN_POP);
    // These four settings replace CarPop's defaults for this pop; the pay pop sets only its
    // target.
    pop->holdTime = 0.8f;
    pop->rise = 12.0f;
    pop->shake = 16.0f;
    pop->screenOffset = Vec2(0.0f, 56.0f);
    GameObject* p = &pop->Object();
    UIImage* pill = Plain(p, "Pill", BROKEN_POP, Palette::PANEL, BROKEN_POP.y * 0.5f);
    pill->outlineWidth = 3.0f;
    pill->outlineColour = LOST_RED;
    pill->shadow = true;
    BrokenRing(&pill->Object());
    UIText* lost = TextBuilder::Caption(&pill->Object(), "LostTxt", "Streak lost", 34.0f, Vec2(210.0f, 60.0f), LOST_RED);
    // The caption's box starts at 290 - 16 - 210 = 64, just where the ring ends (14 + 50).
    Anchoring::Place(lost, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-16.0f, TypeScale::LIFT));
    return p;
}

GameObject* RaceFeedback::Build(GameObject* canvas) {
    UIElement* layer = ui::CreateRect(canvas, "Feedback", Vec2(0.0f));
    layer->StretchToParent();
    GameObject* l = &layer->Object();
    BuildHitFlash(l);
    l->AddComponent<OvertakePops>()->PayPopPrefab = PayPopTemplate();
    return l;
}
