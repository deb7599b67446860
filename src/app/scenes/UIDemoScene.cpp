/*
 * Builds a mock race screen: a road with parked cars and a camera, and over it a HUD of fixed
 * sample values. The world is built first, including a label that floats over one of the cars,
 * then each HUD block is added to a single screen canvas. The blocks are independent and keep no
 * state after building; what moves afterwards is driven by tweens started here. Small helpers give
 * text, panels and gems a common style, and callers override single properties on the element they
 * get back.
 */
#include "app/scenes/UIDemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPresets.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"

#include <array>
#include <cmath>
#include <string>

using namespace engine;

namespace {

// Palette.
const Vec4 PANEL{0.07f, 0.09f, 0.17f, 0.80f};
const Vec4 PANEL_RIM{1.0f, 1.0f, 1.0f, 0.12f};
const Vec4 INK{0.05f, 0.06f, 0.12f, 0.9f};
const Vec4 GOLD{1.0f, 0.84f, 0.28f, 1.0f};
const Vec4 ORANGE{1.0f, 0.52f, 0.16f, 1.0f};
const Vec4 GREEN{0.36f, 0.88f, 0.42f, 1.0f};

// Finds the layout rectangle on the same object as the given component. Callers use the result
// without a null check, so the object must carry a UIElement.
UIElement* RectOf(Component* c) { return c->GetComponent<UIElement>(); }

// Pins an element to one point of its parent: position is the offset from the anchor to the
// element's own pivot. Elements that stretch with the parent set two anchors themselves instead.
void Place(Component* c, Vec2 anchor, Vec2 pivot, Vec2 position) {
    UIElement* r = RectOf(c);
    r->SetAnchor(anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
}

// Bold white text with a dark outline and a soft shadow: readable over the road.
UIText* Caption(GameObject* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                const Vec4& colour = Vec4(1.0f)) {
    UIText* t = ui::CreateText(parent, name, text, size, box, colour);
    // Outline and shadow grow with the font: size 50 gives an outline of 4.5 and a shadow 4 lower.
    // Changing fontSize later does not update them.
    t->outlineWidth = size * 0.09f;
    t->outlineColour = INK;
    t->shadow = true;
    t->shadowOffset = Vec2(0.0f, -size * 0.08f);
    t->shadowColour = Vec4(0.0f, 0.0f, 0.0f, 0.45f);
    return t;
}

// A translucent rounded panel with a thin light rim. Callers that stretch it pass a width of 0 and
// set the real extent through anchors and size offset.
UIImage* Panel(GameObject* parent, const std::string& name, Vec2 size, float radius) {
    UIImage* p = ui::CreateImage(parent, name, size, PANEL, radius);
    p->outlineWidth = 1.5f;
    p->outlineColour = PANEL_RIM;
    p->shadow = true;
    p->shadowOffset = Vec2(0.0f, -3.0f);
    p->shadowSoftness = 10.0f;
    return p;
}

// A cut gem from a turned rounded square with a highlight.
UIImage* Diamond(GameObject* parent, float size) {
    UIImage* gem = ui::CreateImage(parent, "Diamond", Vec2(size), Vec4(0.55f, 0.95f, 1.0f, 1.0f), size * 0.18f);
    gem->gradient = true;
    gem->gradientBottom = Vec4(0.10f, 0.45f, 0.95f, 1.0f);
    gem->outlineWidth = size * 0.08f;
    gem->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.9f);
    gem->catchesPointer = false;
    // The turn makes the square stand on a corner, so the gem reaches beyond its nominal size.
    // Callers place it by its centre for that reason.
    gem->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
    UIImage* shine = ui::CreateImage(&gem->Object(), "Shine", Vec2(size * 0.28f), Vec4(1, 1, 1, 0.75f), size * 0.14f);
    // The shine is a child and turns with the gem, so this offset runs along the gem's own axes,
    // towards one of its corners. For a gem of 30 it is 4.8 on each axis.
    Place(shine, Vec2(0.5f), Vec2(0.5f), Vec2(-size * 0.16f, size * 0.16f));
    shine->catchesPointer = false;
    return gem;
}

void BuildTopBar(GameObject* canvas) {
    UIImage* bar = Panel(canvas, "TopBar", Vec2(0.0f, 84.0f), 24.0f);
    UIElement* r = RectOf(bar);
    // Anchored to both top corners, the bar follows the canvas width; the size offset of -24
    // leaves 12 free on each side and replaces the width of 0 given above.
    r->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    r->SetPivot(Vec2(0.5f, 1.0f));
    r->SetSizeOffset(Vec2(-24.0f, 84.0f));
    r->SetAnchoredPosition(Vec2(0.0f, -14.0f));

    // Diamond counter pill.
    UIImage* pill = ui::CreateImage(&bar->Object(), "Diamonds", Vec2(206.0f, 52.0f), Vec4(0, 0, 0, 0.35f), 26.0f);
    Place(pill, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(16.0f, 0.0f));
    UIImage* gem = Diamond(&pill->Object(), 30.0f);
    Place(gem, Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(30.0f, 0.0f));
    UIText* count = Caption(&pill->Object(), "Count", "1,250", 29.0f, Vec2(104.0f, 50.0f), GOLD);
    count->alignX = TextAlignX::Left;
    // The text box runs from 58 to 162, just where the add button begins (206 - 8 - 36 = 162), so
    // a longer amount needs a wider pill.
    Place(count, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(58.0f, 1.0f));
    UIImage* plus = ui::CreateImage(&pill->Object(), "Add", Vec2(36.0f), GREEN, 18.0f);
    plus->gradient = true;
    plus->gradientBottom = Vec4(0.15f, 0.62f, 0.25f, 1.0f);
    Place(plus, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-8.0f, 0.0f));
    UIText* plusSign = Caption(&plus->Object(), "Plus", "+", 30.0f, Vec2(36.0f), Vec4(1.0f));
    plusSign->outlineWidth = 1.5f;
    Place(plusSign, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 2.0f));

    UIText* level = Caption(&bar->Object(), "Level", "LEVEL 7", 28.0f, Vec2(160.0f, 50.0f));
    Place(level, Vec2(0.5f), Vec2(0.5f), Vec2(52.0f, 0.0f));

    // Round pause button with two bars.
    UIButton* pause = ui::CreateButton(&bar->Object(), "Pause", "", Vec2(56.0f), Vec4(0.30f, 0.42f, 0.95f, 1.0f));
    pause->GetComponent<UIImage>()->cornerRadius = 28.0f;
    Place(pause, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-14.0f, 0.0f));
    // Each stroke is 8 wide and centred 8 from the middle, which leaves a gap of 8 between them.
    // They ignore the pointer so that presses reach the button below.
    for (float x : {-8.0f, 8.0f}) {
        UIImage* stroke = ui::CreateImage(&pause->Object(), "Bar", Vec2(8.0f, 24.0f), Vec4(1.0f), 3.0f);
        stroke->catchesPointer = false;
        Place(stroke, Vec2(0.5f), Vec2(0.5f), Vec2(x, 0.0f));
    }
}

void BuildProgress(GameObject* canvas) {
    UIImage* track = ui::CreateImage(canvas, "Distance", Vec2(0.0f, 22.0f), Vec4(0.0f, 0.0f, 0.0f, 0.45f), 11.0f);
    UIElement* r = RectOf(track);
    r->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    r->SetPivot(Vec2(0.5f, 1.0f));
    // Leaves 48 free on each side; the distance captions below use the same 48 to line up with the
    // ends of the track.
    r->SetSizeOffset(Vec2(-96.0f, 22.0f));
    r->SetAnchoredPosition(Vec2(0.0f, -118.0f));
    track->outlineWidth = 2.0f;
    track->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.5f);

    UIImage* fill = ui::CreateImage(&track->Object(), "Fill", Vec2(0.0f), GREEN, 11.0f);
    RectOf(fill)->StretchToParent({3.0f, 3.0f, 3.0f, 3.0f});
    // The inset of 3 leaves a fill 16 high, so a radius of 8 rounds its ends fully; the 11 passed
    // at creation fitted the outer track.
    fill->cornerRadius = 8.0f;
    fill->gradient = true;
    fill->colour = Vec4(0.62f, 1.0f, 0.45f, 1.0f);
    fill->gradientBottom = Vec4(0.12f, 0.68f, 0.30f, 1.0f);
    fill->fillMethod = UIFillMethod::Horizontal;
    // The fill keeps its full rectangle and only the shown share changes. It starts at 5% and the
    // tween takes it to 64% in one second.
    fill->SetFillAmount(0.05f);
    UITween::Fill(*fill, 0.64f, 1.0f).SetEase(Ease::OutCubic);

    UIText* start = Caption(canvas, "Start", "0 m", 18.0f, Vec2(60.0f, 24.0f));
    start->alignX = TextAlignX::Left;
    Place(start, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(48.0f, -144.0f));
    UIText* finish = Caption(canvas, "Finish", "2.4 km", 18.0f, Vec2(80.0f, 24.0f));
    finish->alignX = TextAlignX::Right;
    Place(finish, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-48.0f, -144.0f));
}

void BuildStreakDial(GameObject* canvas) {
    UIImage* dial = Panel(canvas, "Streak", Vec2(92.0f), 46.0f);
    Place(dial, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-20.0f, -178.0f));
    UIImage* ring = ui::CreateImage(&dial->Object(), "Ring", Vec2(80.0f), GOLD, 40.0f);
    ring->ringThickness = 8.0f;
    ring->fillMethod = UIFillMethod::Radial;
    ring->fillOrigin = 2;
    ring->SetFillAmount(1.0f);
    // Empties the full ring at an even rate over three seconds, like a countdown for the combo,
    // and repeats without end.
    UITween::Fill(*ring, 0.0f, 3.0f).SetEase(Ease::Linear).SetLoops(Tween::INFINITE_LOOPS);
    UIText* combo = Caption(&dial->Object(), "Combo", "x2", 32.0f, Vec2(80.0f), GOLD);
    Place(combo, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 2.0f));
    UIText* caption = Caption(&dial->Object(), "Caption", "COMBO", 16.0f, Vec2(100.0f, 20.0f));
    // Anchor at the dial's bottom and pivot at the text's top hang the caption 6 below the dial,
    // outside its panel.
    Place(caption, Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -6.0f));
}

void BuildCarList(GameObject* canvas) {
    UIImage* dock = Panel(canvas, "CarDock", Vec2(0.0f, 178.0f), 26.0f);
    UIElement* d = RectOf(dock);
    d->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
    d->SetPivot(Vec2(0.5f, 0.0f));
    d->SetSizeOffset(Vec2(-24.0f, 178.0f));
    // The dock covers heights 150 to 328 from the bottom, which keeps it clear of the boost
    // button, whose top is at 128.
    d->SetAnchoredPosition(Vec2(0.0f, 150.0f));

    UIScrollView* list = ui::CreateScrollView(&dock->Object(), "Cars", Vec2(490.0f, 160.0f), true, 14.0f);
    RectOf(list)->StretchToParent({12.0f, 12.0f, 8.0f, 8.0f});
    // The content's layout group arranges the cards, which is why the loop below never places a
    // card itself.
    list->content->GetComponent<UILayoutGroup>()->padding = {8.0f, 8.0f, 0.0f, 0.0f};

    struct Entry {
        const char* name;
        Vec4 colour;
        const char* price;
    };
    const std::array<Entry, 8> cars{{
        {"Sedan", {0.86f, 0.22f, 0.22f, 1}, ""},
        {"Hatch", {0.96f, 0.72f, 0.18f, 1}, ""},
        {"Sports", {0.22f, 0.55f, 0.98f, 1}, ""},
        {"SUV", {0.30f, 0.78f, 0.48f, 1}, "1200"},
        {"Pickup", {0.72f, 0.44f, 0.92f, 1}, "2500"},
        {"Van", {0.95f, 0.95f, 0.98f, 1}, "4000"},
        {"Truck", {0.98f, 0.50f, 0.20f, 1}, "6500"},
        {"Bus", {0.30f, 0.85f, 0.90f, 1}, "9000"},
    }};
    // Stays null unless the loop meets the current car; the scroll at the end depends on it.
    UIElement* selected = nullptr;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Entry& e = cars[i];
        const bool current = i == 2;
        UIButton* card = ui::CreateButton(&list->content->Object(), "Card", "", Vec2(112.0f, 132.0f),
                                          Vec4(0.20f, 0.24f, 0.40f, 1.0f));
        auto* back = card->GetComponent<UIImage>();
        back->cornerRadius = 18.0f;
        if (current) {
            back->outlineWidth = 4.0f;
            back->outlineColour = GOLD;
            // The current card stands out by a gold rim and by size: 112 x 132 is drawn at about
            // 121 x 143.
            card->GetTransform().SetLocalScale(Vec3(1.08f));
            selected = RectOf(card);
        }
        UIImage* body = ui::CreateImage(&card->Object(), "Body", Vec2(78.0f, 30.0f), e.colour, 12.0f);
        body->gradient = true;
        // Darkens only red, green and blue, then sets alpha back to 1, so the lower edge stays
        // opaque. A red of 0.86 becomes about 0.52.
        body->gradientBottom = Vec4(Vec3(e.colour) * 0.6f, 1.0f);
        body->catchesPointer = false;
        Place(body, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 22.0f));
        UIImage* roof = ui::CreateImage(&body->Object(), "Roof", Vec2(44.0f, 18.0f), Vec4(Vec3(e.colour) * 0.85f, 1.0f), 8.0f);
        roof->catchesPointer = false;
        // The roof stands on the body's top edge, sunk 4 into it so that no gap shows between the
        // two.
        Place(roof, Vec2(0.5f, 1.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, -4.0f));
        for (float x : {-22.0f, 22.0f}) {
            UIImage* wheel = ui::CreateImage(&body->Object(), "Wheel", Vec2(16.0f), Vec4(0.08f, 0.08f, 0.1f, 1), 8.0f);
            wheel->catchesPointer = false;
            // Centred on the body's lower edge, so half of each wheel sticks out below it.
            Place(wheel, Vec2(0.5f, 0.0f), Vec2(0.5f), Vec2(x, 0.0f));
        }
        UIText* name = Caption(&card->Object(), "Name", e.name, 20.0f, Vec2(104.0f, 26.0f));
        Place(name, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 34.0f));
        // Tests the first character: a car with a price gets a dark pill with the amount and a
        // gem, one without is labelled as owned or as the one being driven.
        if (*e.price) {
            UIImage* lock = ui::CreateImage(&card->Object(), "Lock", Vec2(92.0f, 26.0f), Vec4(0, 0, 0, 0.45f), 13.0f);
            lock->catchesPointer = false;
            Place(lock, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 8.0f));
            UIText* price = Caption(&lock->Object(), "Price", e.price, 17.0f, Vec2(88.0f, 26.0f), GOLD);
            // Moved 6 to the right of centre to make room for the gem at the pill's left end.
            Place(price, Vec2(0.5f), Vec2(0.5f), Vec2(6.0f, 0.0f));
            UIImage* gem = Diamond(&lock->Object(), 12.0f);
            Place(gem, Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(16.0f, 0.0f));
        } else {
            UIText* owned = Caption(&card->Object(), "Owned", current ? "DRIVING" : "OWNED", 14.0f,
                                    Vec2(100.0f, 20.0f), current ? GOLD : Vec4(0.7f, 0.9f, 1.0f, 1.0f));
            Place(owned, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 12.0f));
        }
    }
    // Runs after the loop because cards added later still widen the content that the list scrolls
    // over.
    if (selected) list->CenterOn(*selected, 0.6f, Ease::OutCubic);
}

void BuildBottom(GameObject* canvas) {
    UIButton* go = ui::CreateButton(canvas, "Boost", "NITRO BOOST", Vec2(340.0f, 92.0f), ORANGE);
    Place(go, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 36.0f));
    // Relies on the button having a child named "Label" with a UIText; neither lookup is checked.
    auto* label = go->Object().FindChild("Label")->GetComponent<UIText>();
    label->fontSize = 36.0f;
    // A gentle pulse draws the eye.
    Tween::Scale(go->GetTransform(), 1.04f, 0.6f).SetEase(Ease::InOutSine).SetLoops(Tween::INFINITE_LOOPS, LoopType::Yoyo);

    UIToggle* sound = ui::CreateToggle(canvas, "Sound", Vec2(76.0f, 40.0f), true);
    Place(sound, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(22.0f, 62.0f));
    UIText* soundLabel = Caption(canvas, "SoundLabel", "SFX", 16.0f, Vec2(76.0f, 20.0f));
    Place(soundLabel, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(22.0f, 104.0f));
}

// "+14" floating up over a car that was just passed close.
void BuildCloseLabel(GameObject* car) {
    // The canvas is parented to the car, so the label goes where the car goes, 2.2 above its
    // origin.
    Canvas* label = ui::CreateCanvas("CloseOvertakeLabel", CanvasMode::WorldAnchored, car);
    label->GetTransform().SetLocalPosition(Vec3(0.0f, 2.2f, 0.0f));
    RectOf(label)->SetSizeOffset(Vec2(160.0f, 70.0f));
    // One alpha on the group fades the text and the gem together.
    auto* group = label->Object().AddComponent<UIGroup>();
    // The tween moves this inner rectangle and leaves the canvas itself at its place over the car.
    UIElement* content = ui::CreateRect(&label->Object(), "Content", Vec2(160.0f, 70.0f));
    UIText* text = Caption(&content->Object(), "Text", "+14", 50.0f, Vec2(120.0f, 70.0f), GOLD);
    text->outlineWidth = 5.0f;
    text->outlineColour = Vec4(0.35f, 0.12f, 0.02f, 1.0f);
    Place(text, Vec2(0.5f), Vec2(0.5f), Vec2(-18.0f, 0.0f));
    UIImage* gem = Diamond(&content->Object(), 30.0f);
    Place(gem, Vec2(0.5f), Vec2(0.5f), Vec2(58.0f, 2.0f));
    // Rises and fades out at the top, again and again.
    Tween::FromTo<float>(
        [content, group](float t) {
            // The sine gives a fast start and a soft stop, which is why the tween itself runs
            // linearly: halfway through, the label is already 32.5 of its 46 up.
            content->SetAnchoredY(46.0f * std::sin(t * math::PI * 0.5f));
            // Fully opaque for the first 65% of the 1.8 seconds, then down to 0 in a straight
            // line: t = 0.825 gives 0.5. Dividing by 0.35, the time left, avoids a jump at the
            // switch, so change both numbers together.
            group->alpha = t < 0.65f ? 1.0f : 1.0f - (t - 0.65f) / 0.35f;
        },
        0.0f, 1.0f, 1.8f)
        .SetEase(Ease::Linear)
        .SetLoops(Tween::INFINITE_LOOPS)
        .SetTarget(group);
}

// Loads a model by name and sets it on the road, with yaw in degrees about the vertical axis.
// Returns null if the model can't be loaded, so a caller that goes on to use the car must check.
GameObject* PlaceCar(const char* model, Vec3 position, float yaw) {
    GameObject* car = ModelInstance::CreateFromContent(std::string("models/") + model + ".obj", model);
    if (!car) return nullptr;
    car->GetTransform().SetPosition(position);
    car->GetTransform().SetRotation(math::AngleAxis(yaw, Vec3(0, 1, 0)));
    if (GameObject* garage = car->FindChild("Lights")) garage->SetActive(false);
    // Only cars at a yaw of exactly 0 show their brake lights. The exact comparison works because
    // callers pass the literal 0.0f; a computed angle could miss it.
    if (GameObject* brake = car->FindChild("BrakeLightsFake")) brake->SetActive(yaw == 0.0f);
    return car;
}

void BuildWorld() {
    // Comes first so that the quality level and the look are applied to default settings, not to
    // what an earlier scene left behind.
    RenderSettings::Reset();
    RenderSettings::SetQualityLevel(4);
    LookPresets::Apply(RoadLook::Day);
    for (int i = 0; i < 4; ++i) {
        if (GameObject* road = ModelInstance::CreateFromContent("models/road_day.obj", "Road")) {
            // Four segments 50 apart, at z = -30, 20, 70 and 120, carry the road from behind the
            // camera into the distance.
            road->GetTransform().SetPosition(Vec3(0.0f, 0.0f, -30.0f + 50.0f * static_cast<float>(i)));
        }
    }
    PlaceCar("car_sports", Vec3(2.0f, 0.0f, 5.0f), 0.0f);
    PlaceCar("car_van", Vec3(2.0f, 0.0f, 27.0f), 0.0f);
    PlaceCar("car_suv", Vec3(-2.0f, 0.0f, 40.0f), 180.0f);
    // The label needs a car as its parent, so it is left out when this model is missing.
    if (GameObject* passed = PlaceCar("car_hatchback", Vec3(-2.0f, 0.0f, 12.0f), 180.0f)) BuildCloseLabel(passed);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_TAG);
    cameraObject->GetTransform().SetPosition(Vec3(1.0f, 8.5f, -10.5f));
    cameraObject->GetTransform().SetRotation(math::FromEuler(27.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 62.0f;
    camera->clearColour = LookPresets::Get(RoadLook::Day).clearColour;
}

void BuildHud() {
    Canvas* canvas = ui::CreateCanvas("HUD", CanvasMode::Screen);
    GameObject* root = &canvas->Object();
    BuildTopBar(root);
    BuildProgress(root);
    BuildStreakDial(root);
    BuildCarList(root);
    BuildBottom(root);
}

}  // namespace

void RegisterUIDemoScene() {
    SceneManager::Register("UIDemo", [] {
        BuildWorld();
        BuildHud();
    });
}
