/*
 * Builds the menus' widgets by layering: the theme's builders and the ui functions create the
 * elements, and this code restyles and positions them. Place is the common positioning step, and
 * Shape and Glyph use it to centre the parts that DrawIcon composes. IconButton extends Button
 * with an icon, and Window combines a panel, a caption and an icon button. The functions keep no
 * state; the created object belongs to the parent passed in, and callers get a pointer for further
 * changes.
 */
#include "ui/menus/MenuLook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "ui/menus/FadeInBlock.h"
#include "ui/theme/ButtonBuilder.h"
#include "ui/theme/Icons.h"
#include "ui/theme/PanelBuilder.h"
#include "ui/theme/TextBuilder.h"

using namespace engine;

// The component's object must have a UIElement, as the result is not checked.
void MenuLook::Place(Component* c, Vec2 anchor, Vec2 pivot, Vec2 position) {
    UIElement* r = c->GetComponent<UIElement>();
    r->SetAnchor(anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
}

void MenuLook::StretchX(Component* c, float y, float height, bool top, float inset) {
    UIElement* r = c->GetComponent<UIElement>();
    const float edge = top ? 1.0f : 0.0f;
    r->SetAnchors(Vec2(0.0f, edge), Vec2(1.0f, edge));
    r->SetPivot(Vec2(0.5f, edge));
    // The anchors already span the parent's width, so the x offset is a difference from it: with
    // an inset of 20 in a parent 600 wide the element is 560 wide. The pivot lies on the same edge
    // as the anchors, so `y` is measured from that edge, and a negative value moves down from the
    // top.
    r->SetSizeOffset(Vec2(-2.0f * inset, height));
    r->SetAnchoredPosition(Vec2(0.0f, y));
}

UIText* MenuLook::Caption(GameObject* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                          const Vec4& colour, bool bold) {
    UIText* t = TextBuilder::Caption(parent, name, text, size, box, colour);
    t->bold = bold;
    // Keeps the text out of pointer handling, so a caption lying on a button does not take its
    // presses.
    t->catchesPointer = false;
    return t;
}

UIImage* MenuLook::Panel(GameObject* parent, const std::string& name, Vec2 size, float radius) {
    return PanelBuilder::Panel(parent, name, size, radius);
}

// The image's own colour serves as the top of the gradient, so changing `colour` later changes
// just the upper end.
void MenuLook::Skin(UIImage& image, const ButtonSkin& skin) {
    image.colour = skin.top;
    image.gradient = true;
    image.gradientBottom = skin.bottom;
}

UIButton* MenuLook::Button(GameObject* parent, const std::string& name, const std::string& label, Vec2 size,
                           const ButtonSkin& skin, float fontSize) {
    UIButton* b = ui::CreateButton(parent, name, label, size, skin.top);
    b->pressedScale = ButtonBuilder::PRESSED_SCALE;
    b->pressedTint = Vec4(0.8f, 0.8f, 0.8f, 1.0f);
    UIImage* look = b->GetComponent<UIImage>();
    // Low buttons get fully round ends and taller ones stop at 22: a height of 40 gives a radius
    // of 20, a height of 80 gives 22.
    look->cornerRadius = std::min(size.y * 0.5f, 22.0f);
    Skin(*look, skin);
    // The label is found by its child name, and its styling is skipped if there is none. The
    // outline follows the font size (28 gives about 2) and uses a darker shade of the skin's top
    // colour, so it suits each skin.
    if (GameObject* l = b->Object().FindChild("Label")) {
        UIText* text = l->GetComponent<UIText>();
        text->fontSize = fontSize;
        text->outlineWidth = fontSize * 0.07f;
        text->outlineColour = Palette::WithAlpha(Palette::Shade(skin.top, 0.4f), 0.9f);
    }
    return b;
}

UIButton* MenuLook::IconButton(GameObject* parent, const std::string& name, Icon icon, float size,
                               const ButtonSkin& skin) {
    UIButton* b = Button(parent, name, "", Vec2(size), skin);
    // Replaces the capped radius from Button, which would leave a large button square with rounded
    // corners; half the size makes a circle.
    b->GetComponent<UIImage>()->cornerRadius = size * 0.5f;
    b->GetComponent<UIImage>()->outlineWidth = 2.0f;
    b->GetComponent<UIImage>()->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.35f);
    // The icon takes 58% of the button, about 30 of 52, which keeps it well inside the circle.
    DrawIcon(&b->Object(), icon, size * 0.58f);
    return b;
}

// Positions are offsets from the parent's centre with y upwards, and `degrees` turns the shape
// around its own centre. Pointer handling is off so that an icon on a button leaves the presses to
// the button.
UIImage* MenuLook::Shape(GameObject* parent, const std::string& name, Vec2 size, const Vec4& colour, float radius,
                         Vec2 at, float degrees) {
    UIImage* s = ui::CreateImage(parent, name, size, colour, radius);
    s->catchesPointer = false;
    Place(s, Vec2(0.5f), Vec2(0.5f), at);
    if (degrees != 0.0f) s->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees));
    return s;
}

UIText* MenuLook::Glyph(GameObject* parent, const std::string& glyph, float size, const Vec4& colour, Vec2 at) {
    // The box is 1.4 times the font size, leaving room around the symbol, which is centred by its
    // box.
    UIText* t = ui::CreateText(parent, "Glyph", glyph, size, Vec2(size * 1.4f), colour, true);
    t->catchesPointer = false;
    Place(t, Vec2(0.5f), Vec2(0.5f), at);
    return t;
}

// Each icon fits a `size` square centred on its own element.
GameObject* MenuLook::DrawIcon(GameObject* parent, Icon icon, float size, const Vec4& colour) {
    // Icons that ThemeIcon maps are made by the theme and returned here, so the switch below draws
    // just Video, Person, Speed, Handling, Armor and Close.
    if (const auto kind = ThemeIcon(icon)) {
        // These two come in several colours of their own, so they get white in place of the
        // caller's `colour`, which is ignored for them.
        const bool ownColours = *kind == IconKind::Diamond || *kind == IconKind::Card;
        return &Icons::Create(parent, "Icon", *kind, size, ownColours ? Vec4(1.0f) : colour)->Object();
    }
    // The parts below are given as fractions of `s` around this square's centre, so an icon keeps
    // its proportions at any size.
    UIElement* root = ui::CreateRect(parent, "Icon", Vec2(size));
    GameObject* o = &root->Object();
    const float s = size;
    switch (icon) {
        case Icon::Diamond: {
            UIImage* gem = Shape(o, "Gem", Vec2(s * 0.68f), Vec4(0.55f, 0.95f, 1.0f, 1.0f), s * 0.12f, Vec2(0.0f), 45.0f);
            gem->gradient = true;
            gem->gradientBottom = Vec4(0.1f, 0.45f, 0.95f, 1.0f);
            gem->outlineWidth = s * 0.06f;
            gem->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.9f);
            Shape(&gem->Object(), "Shine", Vec2(s * 0.2f), Vec4(1, 1, 1, 0.75f), s * 0.1f, Vec2(-s * 0.12f, s * 0.12f));
            break;
        }
        case Icon::Card: {
            UIImage* card = Shape(o, "Card", Vec2(s * 0.62f, s * 0.86f), Vec4(1.0f, 0.5f, 0.55f, 1.0f), s * 0.1f,
                                  Vec2(0.0f), -12.0f);
            card->gradient = true;
            card->gradientBottom = Vec4(0.85f, 0.2f, 0.35f, 1.0f);
            card->outlineWidth = s * 0.06f;
            card->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.9f);
            Glyph(&card->Object(), "★", s * 0.42f, Vec4(1.0f, 0.95f, 0.7f, 1.0f));
            break;
        }
        case Icon::Lock: {
            UIImage* shackle = Shape(o, "Shackle", Vec2(s * 0.52f, s * 0.62f), colour, s * 0.26f, Vec2(0.0f, s * 0.16f));
            shackle->ringThickness = s * 0.12f;
            Shape(o, "Body", Vec2(s * 0.76f, s * 0.52f), colour, s * 0.1f, Vec2(0.0f, -s * 0.17f));
            Shape(o, "Hole", Vec2(s * 0.12f, s * 0.2f), Vec4(0.0f, 0.0f, 0.0f, 0.55f), s * 0.06f, Vec2(0.0f, -s * 0.17f));
            break;
        }
        case Icon::Gear: {
            for (int i = 0; i < 4; ++i) {
                Shape(o, "Tooth", Vec2(s * 0.2f, s * 0.96f), colour, s * 0.05f, Vec2(0.0f), 45.0f * static_cast<float>(i));
            }
            UIImage* ring = Shape(o, "Ring", Vec2(s * 0.74f), colour, s * 0.37f, Vec2(0.0f));
            (void)ring;
            Shape(o, "Hub", Vec2(s * 0.3f), Vec4(0.16f, 0.2f, 0.32f, 1.0f), s * 0.15f, Vec2(0.0f));
            break;
        }
        case Icon::Missions: {
            Shape(o, "Board", Vec2(s * 0.74f, s * 0.9f), colour, s * 0.1f, Vec2(0.0f));
            Shape(o, "Clip", Vec2(s * 0.36f, s * 0.14f), Vec4(0.16f, 0.2f, 0.32f, 1.0f), s * 0.05f, Vec2(0.0f, s * 0.42f));
            for (int i = 0; i < 3; ++i) {
                const float y = s * (0.2f - 0.2f * static_cast<float>(i));
                Shape(o, "Tick", Vec2(s * 0.1f), Vec4(0.2f, 0.7f, 0.35f, 1.0f), s * 0.05f, Vec2(-s * 0.2f, y));
                Shape(o, "Line", Vec2(s * 0.3f, s * 0.07f), Vec4(0.3f, 0.34f, 0.45f, 1.0f), s * 0.03f, Vec2(s * 0.08f, y));
            }
            break;
        }
        case Icon::Play: Glyph(o, "▶", s * 0.8f, colour, Vec2(s * 0.05f, 0.0f)); break;
        case Icon::Video: {
            Shape(o, "Screen", Vec2(s * 0.9f, s * 0.66f), colour, s * 0.14f, Vec2(0.0f));
            // The symbol has a fixed purple because in `colour` it would vanish into the screen
            // behind it.
            Glyph(o, "▶", s * 0.46f, Vec4(0.48f, 0.2f, 0.78f, 1.0f), Vec2(s * 0.03f, 0.0f));
            break;
        }
        case Icon::Sound: {
            Shape(o, "Box", Vec2(s * 0.26f, s * 0.36f), colour, s * 0.04f, Vec2(-s * 0.26f, 0.0f));
            Shape(o, "Cone", Vec2(s * 0.36f), colour, s * 0.04f, Vec2(-s * 0.1f, 0.0f), 45.0f);
            for (float r : {0.5f, 0.8f}) {
                UIImage* wave = Shape(o, "Wave", Vec2(s * r), colour, s * r * 0.5f, Vec2(s * 0.08f, 0.0f));
                wave->ringThickness = s * 0.07f;
                wave->fillMethod = UIFillMethod::Radial;
                wave->fillOrigin = 1;
                wave->fillClockwise = false;
                wave->SetFillAmount(0.25f);
                wave->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -45.0f));
            }
            break;
        }
        case Icon::Music: Glyph(o, "♫", s * 0.9f, colour); break;
        case Icon::Close: Glyph(o, "✕", s * 0.9f, colour); break;
        case Icon::Vibration: {
            Shape(o, "Phone", Vec2(s * 0.42f, s * 0.74f), colour, s * 0.08f, Vec2(0.0f));
            Shape(o, "Glass", Vec2(s * 0.3f, s * 0.5f), Vec4(0.16f, 0.2f, 0.32f, 1.0f), s * 0.04f, Vec2(0.0f));
            for (float x : {-0.38f, 0.38f}) {
                Shape(o, "Buzz", Vec2(s * 0.07f, s * 0.36f), colour, s * 0.035f, Vec2(s * x, 0.0f));
            }
            break;
        }
        case Icon::Person: {
            // At size 100 the head spans y from 1 to 39 and the body from -42 to -6, so a gap of 7
            // separates them.
            Shape(o, "Head", Vec2(s * 0.38f), colour, s * 0.19f, Vec2(0.0f, s * 0.2f));
            Shape(o, "Body", Vec2(s * 0.72f, s * 0.36f), colour, s * 0.18f, Vec2(0.0f, -s * 0.24f));
            break;
        }
        case Icon::Speed: Glyph(o, "➤", s * 0.8f, colour); break;
        case Icon::Handling: {
            UIImage* wheel = Shape(o, "Wheel", Vec2(s * 0.84f), colour, s * 0.42f, Vec2(0.0f));
            wheel->ringThickness = s * 0.12f;
            // The ring covers radii from 0.30 to 0.42 of the size. The spoke reaches 0.35 to each
            // side and the lower bar goes down to 0.38, so their ends disappear in the ring.
            Shape(o, "Spoke", Vec2(s * 0.7f, s * 0.1f), colour, s * 0.04f, Vec2(0.0f));
            Shape(o, "Hub", Vec2(s * 0.1f, s * 0.4f), colour, s * 0.04f, Vec2(0.0f, -s * 0.18f));
            break;
        }
        case Icon::Armor: {
            UIImage* shield = Shape(o, "Shield", Vec2(s * 0.62f), colour, s * 0.12f, Vec2(0.0f, -s * 0.02f), 45.0f);
            (void)shield;
            // The square turned by 45 degrees provides the pointed bottom. This bar reaches up to
            // 0.40 of the size and hides the square's rounded upper tip, which ends near 0.37,
            // giving the shield a flat top.
            Shape(o, "Top", Vec2(s * 0.76f, s * 0.36f), colour, s * 0.08f, Vec2(0.0f, s * 0.22f));
            break;
        }
    }
    return o;
}

// An empty result means DrawIcon draws the icon itself. Adding a case here moves that icon to the
// theme's version.
std::optional<IconKind> MenuLook::ThemeIcon(Icon icon) {
    switch (icon) {
        case Icon::Diamond: return IconKind::Diamond;
        case Icon::Card: return IconKind::Card;
        case Icon::Lock: return IconKind::Lock;
        case Icon::Gear: return IconKind::Gear;
        case Icon::Missions: return IconKind::Missions;
        case Icon::Play: return IconKind::Play;
        case Icon::Sound: return IconKind::Sound;
        case Icon::Music: return IconKind::Music;
        case Icon::Vibration: return IconKind::Vibration;
        default: return std::nullopt;
    }
}

UIImage* MenuLook::Backdrop(GameObject* parent) {
    UIImage* block = PanelBuilder::Scrim(parent, "Backdrop");
    // The fade belongs to the backdrop's own object, so callers need not start it.
    block->Object().AddComponent<FadeInBlock>();
    return block;
}

// The panel's object is called `name` plus "Window", which matters when looking it up. No action
// is attached to the close button here; the caller finds "closeBtn" among the children and
// connects it.
UIImage* MenuLook::Window(GameObject* parent, const std::string& name, const std::string& title, Vec2 size) {
    UIImage* window = Panel(parent, name + "Window", size, 28.0f);
    window->colour = Vec4(0.09f, 0.11f, 0.21f, 0.97f);
    // Taking 140 off the width leaves 70 on each side. The close button uses 14 + 52 = 66 of that,
    // so the centred title clears it by 4. The window must be wider than 140.
    UIText* heading = Caption(&window->Object(), "Title", title, 34.0f, Vec2(size.x - 140.0f, 56.0f), GOLD);
    Place(heading, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -16.0f));
    UIButton* close = IconButton(&window->Object(), "closeBtn", Icon::Close, 52.0f, SECONDARY);
    // The pivot is the button's own top right corner, so -14 is the gap between the two corners.
    Place(close, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-14.0f, -14.0f));
    return window;
}
