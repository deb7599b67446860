#pragma once
// The menus' side of the game's look (ui/theme): its palette as button
// skins, outlined texts over the 3D scene, panels, buttons with a gradient,
// and icons: the theme's own (diamond, card, lock, gear, missions, play,
// sound, music, vibration) and a few the menus add (video, person, the three
// car properties, close).
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "ui/menus/ButtonSkin.h"
#include "ui/theme/IconKind.h"
#include "ui/theme/Palette.h"

namespace engine {
class Component;
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class MenuLook {
public:
    static inline const engine::Vec4 INK = Palette::INK;
    static inline const engine::Vec4 WELL = Palette::PANEL_INSET;
    static inline const engine::Vec4 GOLD = Palette::GOLD;
    static inline const engine::Vec4 MUTED = Palette::TEXT_DIM;
    // Button skins: a palette colour at the top, shaded below.
    static ButtonSkin SkinOf(const engine::Vec4& colour) { return {colour, Palette::Shade(colour, 0.72f)}; }
    static inline const ButtonSkin ACCENT = SkinOf(Palette::ACCENT);  // primary actions
    static inline const ButtonSkin GREEN = SkinOf(Palette::SUCCESS);
    static inline const ButtonSkin SECONDARY = SkinOf(Palette::SECONDARY);
    static inline const ButtonSkin CHASE = {Palette::POLICE_BLUE, Palette::Shade(Palette::POLICE_BLUE, 0.6f)};
    static inline const ButtonSkin BONUS = {Palette::BONUS_GOLD, Palette::GOLD_DEEP};
    static inline const ButtonSkin VIDEO = {Palette::CARD, Palette::CARD_DEEP};
    static inline const ButtonSkin DISABLED = SkinOf(engine::Vec4(0.42f, 0.44f, 0.5f, 1.0f));

    enum class Icon { Diamond, Card, Lock, Gear, Missions, Play, Sound, Music, Vibration, Video, Person, Speed, Handling, Armor, Close };

    // Both anchors at `anchor`, the pivot at `pivot`, then the position.
    static void Place(engine::Component* c, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 position);
    // Stretches across the parent's width at the top or bottom edge.
    static void StretchX(engine::Component* c, float y, float height, bool top, float inset);

    // Bold (or regular) text with a dark outline and a soft shadow.
    static engine::UIText* Caption(engine::GameObject* parent, const std::string& name, const std::string& text,
                                   float size, engine::Vec2 box, const engine::Vec4& colour = engine::Vec4(1.0f),
                                   bool bold = true);
    // A rounded translucent dark panel with a faint rim and a soft shadow.
    static engine::UIImage* Panel(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                  float radius = 24.0f);
    static engine::UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& label,
                                    engine::Vec2 size, const ButtonSkin& skin, float fontSize = 28.0f);
    static void Skin(engine::UIImage& image, const ButtonSkin& skin);
    // A round button holding an icon.
    static engine::UIButton* IconButton(engine::GameObject* parent, const std::string& name, Icon icon, float size,
                                        const ButtonSkin& skin);
    static engine::GameObject* DrawIcon(engine::GameObject* parent, Icon icon, float size,
                                        const engine::Vec4& colour = engine::Vec4(1.0f));
    // A full-screen dark backdrop that fades in when its window opens.
    static engine::UIImage* Backdrop(engine::GameObject* parent);
    // A centred window with a title bar and a round close button ("closeBtn").
    static engine::UIImage* Window(engine::GameObject* parent, const std::string& name, const std::string& title,
                                   engine::Vec2 size);

private:
    static std::optional<IconKind> ThemeIcon(Icon icon);
    static engine::UIImage* Shape(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                  const engine::Vec4& colour, float radius, engine::Vec2 at, float degrees = 0.0f);
    static engine::UIText* Glyph(engine::GameObject* parent, const std::string& glyph, float size,
                                 const engine::Vec4& colour, engine::Vec2 at = engine::Vec2(0.0f));
};
