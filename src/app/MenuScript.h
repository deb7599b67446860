#pragma once
// The script commands of the menus, run by the race session at their time:
// a swipe over the garage display and typing into the focused text input.
// Both go through the same paths a player's input takes (the scripted
// pointer, the UI's text entry).
#include <string>

class MenuScript {
public:
    static constexpr float SWIPE_TIME = 0.1f;  // seconds from press to release
    static constexpr float SWIPE_HEIGHT = 0.3f;  // from the top of the screen, where the car stands

    // A drag of `dx` design pixels (negative to the left), centred on the
    // screen; nothing, with an error line, without a scripted pointer.
    static void Swipe(float dx);
    // Replaces the focused input's text; an error line when none has the focus.
    static void Type(const std::string& text);
};
