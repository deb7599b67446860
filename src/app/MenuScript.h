#pragma once
// The script commands of the menus: a swipe over the garage display and
// typing into the focused text input. Both go through the same paths a
// player's input takes (the script's pointer, the UI's text entry).
#include <string>
#include <utility>

#include "engine/core/Math.h"

class MenuScript {
public:
    static constexpr float SWIPE_TIME = 0.1f;  // seconds from press to release
    static constexpr float SWIPE_HEIGHT = 0.3f;  // from the top of the screen, where the car stands

    // Where a drag of `dx` design pixels (negative to the left), centred on
    // the screen, starts and ends, in window pixels from the top-left.
    static std::pair<engine::Vec2, engine::Vec2> SwipePath(float dx);
    // Replaces the focused input's text; an error line when none has the focus.
    static void Type(const std::string& text);
};
