#pragma once
// A button's look drawn without art: the top and bottom colours of its
// gradient, and the game's skins, each from a palette colour.
#include "engine/core/Math.h"
#include "ui/theme/Palette.h"

namespace engine {
class UIImage;
}

struct ButtonSkin {
    engine::Vec4 top{1.0f};
    engine::Vec4 bottom{1.0f};

    // A palette colour at the top, shaded below.
    static ButtonSkin Of(const engine::Vec4& colour) { return {colour, Palette::Shade(colour, 0.72f)}; }
    void ApplyTo(engine::UIImage& image) const;

    static const ButtonSkin ACCENT;  // primary actions
    static const ButtonSkin SUCCESS;
    static const ButtonSkin SECONDARY;
    static const ButtonSkin CHASE;
    static const ButtonSkin BONUS;
    static const ButtonSkin VIDEO;  // actions paid by an advertisement
    static const ButtonSkin DISABLED;
};

inline const ButtonSkin ButtonSkin::ACCENT = ButtonSkin::Of(Palette::ACCENT);
inline const ButtonSkin ButtonSkin::SUCCESS = ButtonSkin::Of(Palette::SUCCESS);
inline const ButtonSkin ButtonSkin::SECONDARY = ButtonSkin::Of(Palette::SECONDARY);
inline const ButtonSkin ButtonSkin::CHASE = {Palette::POLICE_BLUE, Palette::Shade(Palette::POLICE_BLUE, 0.6f)};
inline const ButtonSkin ButtonSkin::BONUS = {Palette::BONUS_GOLD, Palette::GOLD_DEEP};
inline const ButtonSkin ButtonSkin::VIDEO = {Palette::CARD, Palette::CARD_DEEP};
inline const ButtonSkin ButtonSkin::DISABLED = ButtonSkin::Of(Palette::DISABLED);
