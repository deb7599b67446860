#pragma once
// Type sizes in canvas units of the 540 x 960 design screen, chosen to read
// at arm's length on a phone. Titles and numbers use the bold face, body
// text the regular one.
class TypeScale {
public:
    static constexpr float TITLE = 40.0f;       // panel titles
    static constexpr float NUMBER_HERO = 56.0f; // the reward on a result panel
    static constexpr float NUMBER = 32.0f;      // counters, level numbers
    static constexpr float BUTTON = 26.0f;      // button labels
    static constexpr float BODY = 20.0f;        // descriptions
    static constexpr float CAPTION = 16.0f;     // small labels under numbers

    // The menus' sizes.
    static constexpr float LOGO = 76.0f;          // the game's name on the start screen
    static constexpr float BUTTON_HERO = 44.0f;   // the start screen's one button
    static constexpr float BUTTON_MAIN = 38.0f;   // the garage's level button
    static constexpr float BUTTON_LARGE = 34.0f;  // the unlock button, the "+"
    static constexpr float WINDOW_TITLE = 34.0f;
    static constexpr float COUNTER = 28.0f;       // balances, the nickname button
    static constexpr float HEADING = 30.0f;       // a car's name, a progress count
    static constexpr float LABEL = 24.0f;         // setting lines, prices
    static constexpr float NOTE = 22.0f;          // progress, tips, the tagline
    static constexpr float SMALL = 17.0f;         // names and prices in the car list, hints

    // A bold number or caption sits this far above its box's middle to look centred in a pill or button.
    static constexpr float LIFT = 1.0f;

    // Outline of text over the 3D scene, as a fraction of its size.
    static constexpr float OUTLINE = 0.09f;
};
