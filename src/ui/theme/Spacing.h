#pragma once
// Spacings in canvas units of the 540 x 960 design screen: the gaps between
// rows and groups, and the margins of screens, panels and rows.
class Spacing {
public:
    static constexpr float HAIRLINE = 4.0f;  // a control against its row's edge
    static constexpr float TIGHT = 8.0f;     // lines of one list
    static constexpr float GAP = 10.0f;      // neighbours in one bar
    static constexpr float EDGE = 12.0f;     // screen edges, between stacked panels
    static constexpr float ROW_INSET = 16.0f;  // text inside a row
    static constexpr float BOTTOM = 26.0f;   // the main button above the screen's bottom edge
    static constexpr float SECTION = 40.0f;  // between an input and its confirmation
};
