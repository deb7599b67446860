#pragma once
// A garage window: a titled panel with a round close button ("closeBtn"),
// centred over a backdrop that fades in, both under one full-screen object
// that starts hidden. The window's content goes into its body, the space
// under the title bar.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UIButton;
class UIElement;
class UIImage;
}  // namespace engine

class GarageWindow {
public:
    static constexpr float HEADER = 88.0f;        // the title bar, from the window's top edge
    static constexpr float CLOSE_SIZE = 52.0f;
    static constexpr float CLOSE_INSET = 14.0f;   // the close button from the top right corner
    static constexpr float TITLE_INSET = 16.0f;   // the title from the top edge
    static constexpr float RADIUS = 28.0f;

    engine::GameObject* root = nullptr;
    engine::UIImage* window = nullptr;
    engine::UIButton* closeBtn = nullptr;

    static GarageWindow Create(engine::GameObject* canvas, const std::string& name, const std::string& title,
                               engine::Vec2 size);
    // A rect filling the window under the title bar, `inset` in from the sides and the bottom.
    engine::UIElement* Body(const std::string& name, float inset = 0.0f) const;
};
