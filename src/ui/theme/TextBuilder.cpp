/*
 * Builds the game's UI texts through the engine's text factory and then sets their style. Caption
 * makes the outlined, shadowed look, and Label, Title and Number start from it and change one flag
 * each, so a change in Caption reaches all of them. Body goes to the factory directly and has
 * neither outline nor shadow.
 */
#include "ui/theme/TextBuilder.h"

#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"

using engine::Vec2;

engine::UIText* TextBuilder::Caption(engine::GameObject* parent, const std::string& name, const std::string& text,
                                     float size, Vec2 box, const engine::Vec4& colour) {
    engine::UIText* t = engine::ui::CreateText(parent, name, text, size, box, colour);
    // Outline and shadow grow with the type size: at size 40 the outline is 3.6 wide and the
    // shadow is offset by -3.2.
    t->outlineWidth = size * TypeScale::OUTLINE;
    t->outlineColour = Palette::INK;
    t->shadow = true;
    t->shadowOffset = Vec2(0.0f, -size * 0.08f);
    t->shadowColour = engine::Vec4(0.0f, 0.0f, 0.0f, 0.45f);
    // Keeps the text from catching a press meant for the control under it.
    t->catchesPointer = false;
    return t;
}

engine::UIText* TextBuilder::Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                   float size, Vec2 box, const engine::Vec4& colour) {
    engine::UIText* t = Caption(parent, name, text, size, box, colour);
    t->bold = false;
    return t;
}

engine::UIText* TextBuilder::Title(engine::GameObject* parent, const std::string& name, const std::string& text,
                                   Vec2 box) {
    engine::UIText* t = Caption(parent, name, text, TypeScale::TITLE, box);
    t->autoShrink = true;
    return t;
}

engine::UIText* TextBuilder::Number(engine::GameObject* parent, const std::string& name, const std::string& text,
                                    float size, Vec2 box, const engine::Vec4& colour) {
    engine::UIText* t = Caption(parent, name, text, size, box, colour);
    t->autoShrink = true;
    return t;
}

engine::UIText* TextBuilder::Body(engine::GameObject* parent, const std::string& name, const std::string& text,
                                  Vec2 box, float size) {
    // Body skips Caption, so it has to turn pointer catching off itself.
    engine::UIText* t = engine::ui::CreateText(parent, name, text, size, box, Palette::TEXT_DIM, false);
    t->wrap = true;
    t->catchesPointer = false;
    return t;
}
