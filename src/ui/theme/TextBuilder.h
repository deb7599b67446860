#pragma once
// Texts in the game's type: bold titles and numbers with a dark outline and
// a soft shadow (they sit over the 3D scene), regular body text.
#include <string>

#include "engine/core/Math.h"
#include "ui/theme/Palette.h"
#include "ui/theme/TypeScale.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

class TextBuilder {
public:
    // Bold, outlined and shadowed: readable over anything.
    static engine::UIText* Caption(engine::GameObject* parent, const std::string& name, const std::string& text,
                                   float size, engine::Vec2 box, const engine::Vec4& colour = Palette::TEXT);
    // The same in the regular face.
    static engine::UIText* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                                 float size, engine::Vec2 box, const engine::Vec4& colour = Palette::TEXT);
    static engine::UIText* Title(engine::GameObject* parent, const std::string& name, const std::string& text,
                                 engine::Vec2 box);
    // A big gold number (rewards, counters); shrinks to fit its box.
    static engine::UIText* Number(engine::GameObject* parent, const std::string& name, const std::string& text,
                                  float size, engine::Vec2 box, const engine::Vec4& colour = Palette::GOLD);
    // Regular face, wrapped, in the dimmed text colour.
    static engine::UIText* Body(engine::GameObject* parent, const std::string& name, const std::string& text,
                                engine::Vec2 box, float size = TypeScale::BODY);
};
