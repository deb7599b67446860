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
    // The design pixels of a drag of `pixels` window pixels (SwipePath's inverse).
    static float SwipeDistance(float pixels);
    // Whether a swipe that started at `start` is released at the frame of `now`.
    static bool SwipeEnds(float start, float now) { return !((now - start) / SWIPE_TIME < 1.0f); }
    // The "swipe" event, written when the drag is released.
    static void WriteSwipe(float dx);
    // Replaces the focused input's text; an error line when none has the focus.
    static void Type(const std::string& text);
    // The "type" event of text entered into the input named `name`.
    static void WriteTyped(const std::string& name, const std::string& text);
};
