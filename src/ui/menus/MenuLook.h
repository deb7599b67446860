#pragma once
// The menus' shared look, drawn without art: the palette, outlined texts
// that stay readable over the 3D scene, rounded panels, buttons with a
// gradient and procedural icons (diamond, card, lock, gear, missions, play,
// sound, music, vibration, video).
#include <string>

#include "engine/core/Math.h"
#include "ui/menus/ButtonSkin.h"

namespace engine {
class Component;
class GameObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class MenuLook {
public:
    // Palette.
    static constexpr engine::Vec4 PANEL{0.07f, 0.09f, 0.17f, 0.86f};
    static constexpr engine::Vec4 PANEL_RIM{1.0f, 1.0f, 1.0f, 0.12f};
    static constexpr engine::Vec4 INK{0.05f, 0.06f, 0.12f, 0.9f};
    static constexpr engine::Vec4 WELL{0.0f, 0.0f, 0.0f, 0.35f};
    static constexpr engine::Vec4 GOLD{1.0f, 0.84f, 0.28f, 1.0f};
    static constexpr engine::Vec4 MUTED{0.72f, 0.78f, 0.9f, 1.0f};
    static constexpr engine::Vec4 RED{1.0f, 71.0f / 255.0f, 71.0f / 255.0f, 1.0f};
    static constexpr ButtonSkin ACCENT{{1.0f, 0.62f, 0.22f, 1.0f}, {0.93f, 0.36f, 0.08f, 1.0f}};  // primary actions
    static constexpr ButtonSkin GREEN{{0.45f, 0.92f, 0.5f, 1.0f}, {0.14f, 0.62f, 0.28f, 1.0f}};
    static constexpr ButtonSkin SECONDARY{{0.36f, 0.42f, 0.58f, 1.0f}, {0.22f, 0.26f, 0.38f, 1.0f}};
    static constexpr ButtonSkin CHASE{{0.3f, 0.5f, 1.0f, 1.0f}, {0.1f, 0.2f, 0.7f, 1.0f}};
    static constexpr ButtonSkin BONUS{{1.0f, 0.88f, 0.35f, 1.0f}, {0.9f, 0.6f, 0.08f, 1.0f}};
    static constexpr ButtonSkin VIDEO{{0.78f, 0.45f, 1.0f, 1.0f}, {0.48f, 0.2f, 0.78f, 1.0f}};
    static constexpr ButtonSkin DISABLED{{0.42f, 0.44f, 0.5f, 1.0f}, {0.3f, 0.31f, 0.36f, 1.0f}};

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
    static engine::UIImage* Shape(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                  const engine::Vec4& colour, float radius, engine::Vec2 at, float degrees = 0.0f);
    static engine::UIText* Glyph(engine::GameObject* parent, const std::string& glyph, float size,
                                 const engine::Vec4& colour, engine::Vec2 at = engine::Vec2(0.0f));
};
