#pragma once
// The game's buttons: a bold primary in the accent colour for the one action
// a screen wants, calmer secondaries, and round icon buttons. Every one
// gives a little push when pressed (scale 0.94 and darker) and greys out
// while not interactable. Labels are "Label" children, icons "Icon".
#include <string>

#include "engine/core/Math.h"
#include "ui/theme/ButtonSkin.h"
#include "ui/theme/IconKind.h"
#include "ui/theme/Palette.h"
#include "ui/theme/TypeScale.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class ButtonBuilder {
public:
    static constexpr engine::Vec2 PRIMARY_SIZE{320.0f, 84.0f};
    static constexpr engine::Vec2 SECONDARY_SIZE{280.0f, 68.0f};
    static constexpr float ROUND_SIZE = 64.0f;
    static constexpr float PRESSED_SCALE = 0.94f;
    static constexpr float CORNER = 22.0f;  // corner radius; a lower button is fully rounded

    static engine::UIButton* Primary(engine::GameObject* parent, const std::string& name, const std::string& label,
                                     engine::Vec2 size = PRIMARY_SIZE);
    static engine::UIButton* Secondary(engine::GameObject* parent, const std::string& name, const std::string& label,
                                       engine::Vec2 size = SECONDARY_SIZE);
    // A round button showing a monochrome icon in white.
    static engine::UIButton* Round(engine::GameObject* parent, const std::string& name, IconKind icon,
                                   float diameter = ROUND_SIZE, const engine::Vec4& colour = Palette::SECONDARY);
    // A round icon button in a skin (the garage's bars and rows).
    static engine::UIButton* Round(engine::GameObject* parent, const std::string& name, IconKind icon,
                                   float diameter, const ButtonSkin& skin);
    // A button in a skin, its label `labelSize` high.
    static engine::UIButton* Skinned(engine::GameObject* parent, const std::string& name, const std::string& label,
                                     engine::Vec2 size, const ButtonSkin& skin, float labelSize = TypeScale::BUTTON);
    // Gives a built button another skin, its label's outline with it (a "+" greyed while unaffordable).
    static void Reskin(engine::UIButton& button, const ButtonSkin& skin);
    // Puts an icon before the button's label, keeping the pair centred.
    static void AddIcon(engine::UIButton* button, IconKind icon);
    // Any colour, for the odd button that needs one (a danger red, a police blue).
    static engine::UIButton* Coloured(engine::GameObject* parent, const std::string& name, const std::string& label,
                                      engine::Vec2 size, const engine::Vec4& colour);
};
