/*
 * Assembles ready-made elements by stacking components on new scene objects. The small builders
 * feed the larger ones: a rectangle becomes an image or text, and those become the faces, labels
 * and knobs of buttons, toggles and input fields. Children are made under the object just built,
 * so a template parent makes the whole subtree templates. The composite builders finish by handing
 * the control references to the parts it drives, or by setting its starting state.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextInput.h"
#include "engine/ui/UIToggle.h"

namespace engine::ui {
namespace {

// Under a template parent, the new object must be a template too.
GameObject* MakeObject(const std::string& name, GameObject* parent) {
    if (parent && parent->IsTemplate()) {
        GameObject* o = GameObject::CreateTemplate(name);
        // The template is created without a parent, so it has to be attached as a separate step.
        o->SetParent(parent, false);
        return o;
    }
    return GameObject::Create(name, parent);
}

// Scales the colour but keeps its alpha. Nothing is clamped, so a factor above 1 can push a
// channel past 1: 0.9 * 1.12 = 1.008.
Vec4 Shade(const Vec4& c, float k) { return Vec4(Vec3(c) * k, c.a); }

}  // namespace

Canvas* CreateCanvas(const std::string& name, CanvasMode mode, GameObject* parent, bool asTemplate) {
    GameObject* o = asTemplate ? GameObject::CreateTemplate(name) : MakeObject(name, parent);
    // Only a requested template needs attaching here; the other branch has already dealt with the
    // parent.
    if (asTemplate && parent) o->SetParent(parent, false);
    o->AddComponent<UIElement>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->mode = mode;
    return canvas;
}

UIElement* CreateRect(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* o = MakeObject(name, parent);
    auto* rect = o->AddComponent<UIElement>();
    // A new element has both anchors at the parent's centre, so the size offset is the full size.
    rect->SetSizeOffset(size);
    return rect;
}

UIImage* CreateImage(GameObject* parent, const std::string& name, Vec2 size, const Vec4& colour, float cornerRadius) {
    UIElement* rect = CreateRect(parent, name, size);
    auto* image = rect->Object().AddComponent<UIImage>();
    image->colour = colour;
    image->cornerRadius = cornerRadius;
    return image;
}

UIText* CreateText(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
                   const Vec4& colour, bool bold) {
    UIElement* rect = CreateRect(parent, name, size);
    auto* t = rect->Object().AddComponent<UIText>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->colour = colour;
    t->bold = bold;
    return t;
}

UIButton* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vec2 size,
                       const Vec4& colour) {
    // The given colour is the middle of the gradient, lighter in the image colour and darker in
    // gradientBottom. Corners and label scale with the height: 60 gives a radius of 18 and a font
    // size of 25.2.
    UIImage* image = CreateImage(parent, name, size, Shade(colour, 1.12f), size.y * 0.3f);
    image->gradient = true;
    image->gradientBottom = Shade(colour, 0.82f);
    image->outlineWidth = 2.0f;
    image->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.35f);
    image->shadow = true;
    image->shadowOffset = Vec2(0.0f, -5.0f);
    auto* button = image->Object().AddComponent<UIButton>();
    if (!label.empty()) {
        UIText* text = CreateText(&image->Object(), "Label", label, size.y * 0.42f, size);
        // Stretching replaces the fixed size passed above, so the label follows the button when it
        // is resized.
        text->GetComponent<UIElement>()->StretchToParent({12.0f, 12.0f, 4.0f, 4.0f});
        text->autoShrink = true;
        text->outlineWidth = 2.0f;
        text->outlineColour = Vec4(Vec3(Shade(colour, 0.45f)), 0.9f);
        text->shadow = true;
        text->shadowOffset = Vec2(0.0f, -2.0f);
    }
    return button;
}

UIToggle* CreateToggle(GameObject* parent, const std::string& name, Vec2 size, bool on) {
    UIImage* track = CreateImage(parent, name, size, Vec4(1.0f), size.y * 0.5f);
    track->outlineWidth = 2.0f;
    track->outlineColour = Vec4(1.0f, 1.0f, 1.0f, 0.25f);
    auto* toggle = track->Object().AddComponent<UIToggle>();
    // Leaves a gap of 4 above and below the knob; half its size as corner radius makes it round.
    const float knobSize = size.y - 8.0f;
    UIImage* knob = CreateImage(&track->Object(), "Knob", Vec2(knobSize), Vec4(1.0f), knobSize * 0.5f);
    // Leaves presses on the knob to the track, whose object holds the toggle.
    knob->catchesPointer = false;
    knob->shadow = true;
    knob->shadowOffset = Vec2(0.0f, -2.0f);
    knob->shadowSoftness = 4.0f;
    toggle->knob = Ref<UIElement>(knob->GetComponent<UIElement>());
    // Half the spare width to either side of the centre: a 120 by 60 track has stops at -30 and
    // 30, and a 52 wide knob then ends 4 short of the track's edge.
    toggle->knobOffX = -(size.x - size.y) * 0.5f;
    toggle->knobOnX = (size.x - size.y) * 0.5f;
    toggle->useColours = true;
    toggle->pressedScale = 1.0f;
    toggle->SetIsOn(on, false);
    // Puts the knob and the track colour directly at the starting state, so a new toggle does not
    // first show the other one.
    knob->GetComponent<UIElement>()->SetAnchoredX(on ? toggle->knobOnX : toggle->knobOffX);
    track->colour = on ? toggle->onColour : toggle->offColour;
    return toggle;
}

UIScrollView* CreateScrollView(GameObject* parent, const std::string& name, Vec2 size, bool horizontal, float spacing) {
    UIElement* root = CreateRect(parent, name, size);
    auto* view = root->Object().AddComponent<UIScrollView>();
    view->horizontal = horizontal;
    view->vertical = !horizontal;

    UIElement* viewport = CreateRect(&root->Object(), "Viewport", size);
    viewport->StretchToParent();
    // The clip sits on the viewport and the content goes below it, so the content can outgrow the
    // viewport without showing outside.
    viewport->Object().AddComponent<UIClip>();
    auto* hitArea = viewport->Object().AddComponent<UIImage>();
    hitArea->colour = Vec4(0.0f);  // invisible, but catches the pointer between items

    UIElement* content = CreateRect(&viewport->Object(), "Content", size);
    auto* layout = content->Object().AddComponent<UILayoutGroup>();
    layout->direction = horizontal ? LayoutDirection::Horizontal : LayoutDirection::Vertical;
    layout->spacing = spacing;
    layout->fitContent = true;
    layout->crossAlign = UIAlign::Center;
    if (horizontal) {
        // Pinned to the left edge and stretched over the height. With the pivot on that edge too,
        // a growing content extends to the right and its start stays put; the zero height offset
        // keeps it as tall as the viewport.
        content->SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
        content->SetPivot(Vec2(0.0f, 0.5f));
        content->SetSizeOffset(Vec2(size.x, 0.0f));
    } else {
        // The same for a vertical list: pinned to the top edge, as wide as the viewport, and
        // growing downward from its pivot.
        content->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
        content->SetPivot(Vec2(0.5f, 1.0f));
        content->SetSizeOffset(Vec2(0.0f, size.y));
    }
    // Zero lines up the content's leading edge with the viewport's, so the first items show at the
    // start.
    content->SetAnchoredPosition(Vec2(0.0f));
    view->viewport = Ref<UIElement>(viewport);
    view->content = Ref<UIElement>(content);
    return view;
}

UITextInput* CreateTextInput(GameObject* parent, const std::string& name, Vec2 size, const std::string& placeholder,
                             int maxLength) {
    UIImage* field = CreateImage(parent, name, size, Vec4(1.0f, 1.0f, 1.0f, 0.95f), 14.0f);
    field->outlineWidth = 2.0f;
    field->outlineColour = Vec4(0.25f, 0.45f, 0.85f, 1.0f);
    auto* input = field->Object().AddComponent<UITextInput>();
    input->maxLength = maxLength;
    // A scale of 1 keeps the field from shrinking while it is pressed.
    input->pressedScale = 1.0f;
    input->caretColour = Vec4(0.2f, 0.35f, 0.8f, 1.0f);
    // Shared by both texts, which also have the same font size and left alignment, so typed text
    // starts where the placeholder stood.
    const UIPadding inset{18.0f, 18.0f, 6.0f, 6.0f};
    UIText* hint = CreateText(&field->Object(), "Placeholder", placeholder, size.y * 0.42f, size,
                              Vec4(0.45f, 0.5f, 0.6f, 0.8f), false);
    hint->alignX = TextAlignX::Left;
    hint->GetComponent<UIElement>()->StretchToParent(inset);
    UIText* text = CreateText(&field->Object(), "Text", "", size.y * 0.42f, size, Vec4(0.12f, 0.15f, 0.25f, 1.0f));
    text->alignX = TextAlignX::Left;
    text->GetComponent<UIElement>()->StretchToParent(inset);
    input->textComponent = Ref<UIText>(text);
    input->placeholder = Ref<UIText>(hint);
    return input;
}

}  // namespace engine::ui
