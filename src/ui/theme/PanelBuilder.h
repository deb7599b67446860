#pragma once
// The game's surfaces: rounded dark panels with a faint rim and a soft
// shadow, inset wells and pills inside them, and the scrim that dims the
// race behind a modal panel.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class PanelBuilder {
public:
    static constexpr float RADIUS = 28.0f;

    static engine::UIImage* Panel(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                  float radius = RADIUS);
    // A darker well with fully rounded ends (a counter's pill, a bar's track).
    static engine::UIImage* Inset(engine::GameObject* parent, const std::string& name, engine::Vec2 size);
    // Covers the whole parent and catches the pointer, so nothing behind it can be pressed.
    static engine::UIImage* Scrim(engine::GameObject* parent, const std::string& name);
};
