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

    // Outline of text over the 3D scene, as a fraction of its size.
    static constexpr float OUTLINE = 0.09f;
};
