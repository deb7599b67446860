/*
 * Makes buttons through one path: Coloured creates the button and Style gives it the press effect,
 * corners and label look. Primary, Secondary, Round and Skinned all go through it and then
 * override what differs, so their changes must come after that call. Reskin and AddIcon work on a
 * button that is already built and find its label by the child name "Label".
 */
#include "ui/theme/ButtonBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/theme/Anchoring.h"
#include "ui/theme/Icons.h"
#include "ui/theme/TypeScale.h"

using engine::Vec2;

namespace {

constexpr float LABEL_OUTLINE = 0.08f;  // of the label's size

// Null when the button has no such child; Style, Skinned and Reskin then leave the label out.
engine::UIText* LabelOf(engine::UIButton* button) {
    engine::GameObject* label = button->Object().FindChild("Label");
    return label ? label->GetComponent<engine::UIText>() : nullptr;
}

// A dark, nearly opaque shade of the button's own colour, so the outline matches whatever colour
// is passed.
engine::Vec4 LabelOutline(const engine::Vec4& colour) { return Palette::WithAlpha(Palette::Shade(colour, 0.4f), 0.9f); }

void Style(engine::UIButton* button, const engine::Vec4& colour) {
    button->pressedScale = ButtonBuilder::PRESSED_SCALE;
    button->pressedTint = engine::Vec4(0.8f, 0.8f, 0.8f, 1.0f);
    const float height = button->GetComponent<engine::UIElement>()->Size().y;
    // A height of 84 gets the full 22, while a height of 40 is limited to 20, which makes its ends
    // round.
    button->GetComponent<engine::UIImage>()->cornerRadius = std::min(height * 0.5f, ButtonBuilder::CORNER);
    if (engine::UIText* text = LabelOf(button)) {
        // Low buttons get a smaller label: at a height of 50 it is at most 21. The outline is
        // derived from the result, so the size must be set first.
        text->fontSize = std::min(TypeScale::BUTTON, height * 0.42f);
        text->outlineWidth = text->fontSize * LABEL_OUTLINE;
        text->outlineColour = LabelOutline(colour);
        text->catchesPointer = false;
    }
}

}  // namespace

engine::UIButton* ButtonBuilder::Coloured(engine::GameObject* parent, const std::string& name, const std::string& label,
                                          Vec2 size, const engine::Vec4& colour) {
    engine::UIButton* b = engine::ui::CreateButton(parent, name, label, size, colour);
    Style(b, colour);
    return b;
}

engine::UIButton* ButtonBuilder::Primary(engine::GameObject* parent, const std::string& name, const std::string& label,
                                         Vec2 size) {
    return Coloured(parent, name, label, size, Palette::ACCENT);
}

engine::UIButton* ButtonBuilder::Secondary(engine::GameObject* parent, const std::string& name,
                                           const std::string& label, Vec2 size) {
    return Coloured(parent, name, label, size, Palette::SECONDARY);
}

engine::UIButton* ButtonBuilder::Round(engine::GameObject* parent, const std::string& name, IconKind icon,
                                       float diameter, const engine::Vec4& colour) {
    engine::UIButton* b = Coloured(parent, name, "", Vec2(diameter), colour);
    // Style caps the radius at CORNER, which would leave a 64 button with 22 instead of the 32 a
    // circle needs.
    b->GetComponent<engine::UIImage>()->cornerRadius = diameter * 0.5f;
    Icons::Create(&b->Object(), "Icon", icon, diameter * 0.56f);
    return b;
}

engine::UIButton* ButtonBuilder::Skinned(engine::GameObject* parent, const std::string& name,
                                         const std::string& label, Vec2 size, const ButtonSkin& skin, float labelSize) {
    // The skin's top colour is passed so that the label's outline is derived from it; the gradient
    // is put on afterwards.
    engine::UIButton* b = Coloured(parent, name, label, size, skin.top);
    skin.ApplyTo(*b->GetComponent<engine::UIImage>());
    if (engine::UIText* text = LabelOf(b)) {
        // Replaces the size Style chose without its limit by height, so the caller must pick one
        // that fits. The outline width is worked out again to keep its proportion.
        text->fontSize = labelSize;
        text->outlineWidth = labelSize * LABEL_OUTLINE;
    }
    return b;
}

engine::UIButton* ButtonBuilder::Round(engine::GameObject* parent, const std::string& name, IconKind icon,
                                       float diameter, const ButtonSkin& skin) {
    engine::UIButton* b = Round(parent, name, icon, diameter, skin.top);
    skin.ApplyTo(*b->GetComponent<engine::UIImage>());
    return b;
}

// Only colours change; sizes, corners and the outline's width stay.
void ButtonBuilder::Reskin(engine::UIButton& button, const ButtonSkin& skin) {
    skin.ApplyTo(*button.GetComponent<engine::UIImage>());
    if (engine::UIText* text = LabelOf(&button)) text->outlineColour = LabelOutline(skin.top);
}

// The label's width is measured once here, so the text should be final before the call. On a 320
// by 84 button with a text 100 wide, the icon is 43.68 and the pair 153.68; the icon starts at
// -76.84 from the centre and the label at -23.16.
void ButtonBuilder::AddIcon(engine::UIButton* button, IconKind icon) {
    const Vec2 size = button->GetComponent<engine::UIElement>()->Size();
    const float iconSize = size.y * 0.52f;
    engine::GameObject* labelObject = button->Object().FindChild("Label");
    const float textWidth = labelObject ? labelObject->GetComponent<engine::UIText>()->PreferredSize().x : 0.0f;
    const float gap = 10.0f;
    // Keeps at least 12 free on each side. When the pair is too wide, the label's box takes the
    // whole cut, as the icon and gap keep their sizes.
    const float total = std::min(iconSize + gap + textWidth, size.x - 24.0f);
    const float left = -total * 0.5f;
    // With the pivot on the left edge, the offset is where the icon begins; the label is placed
    // the same way.
    Anchoring::Place(Icons::Create(&button->Object(), "Icon", icon, iconSize), Vec2(0.5f), Vec2(0.0f, 0.5f),
                     Vec2(left, 0.0f));
    if (labelObject) {
        engine::UIElement* r = labelObject->GetComponent<engine::UIElement>();
        r->SetAnchor(Vec2(0.5f));
        r->SetPivot(Vec2(0.0f, 0.5f));
        r->SetSizeOffset(Vec2(total - iconSize - gap, size.y - 8.0f));
        r->SetAnchoredPosition(Vec2(left + iconSize + gap, 0.0f));
    }
}
