#pragma once
// Lays a text out in lines: advances and kerning from the font, lines broken
// at '\n' and, with a maximum width, at spaces (a word longer than the line
// is broken between characters).
//
// With rich text, <b>..</b> switches to the bold face and
// <color=#RRGGBB>..</color> (or #RRGGBBAA) colours the characters; tags may
// nest. Anything else in angle brackets is shown as written.
//
// The block's frame: x from the left edge of the block, y up from the top
// of the block (so baselines are negative). Line widths are measured
// without trailing spaces; `advance` includes them (a caret goes there).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;

struct LaidOutGlyph {
    char32_t codepoint = 0;
    Font* font = nullptr;
    Vec2 pen{0.0f};  // x within the line, y the baseline
    Vec4 colour{1.0f};
    bool ownColour = false;  // set by a colour tag: replaces the element's colour
};

struct LaidOutLine {
    float width = 0.0f;
    float advance = 0.0f;
    float baseline = 0.0f;
    std::uint32_t first = 0;  // glyph range
    std::uint32_t count = 0;
};

struct TextBlock {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<LaidOutLine> lines;  // at least one, even for an empty text
    Vec2 size{0.0f};                 // widest line, height from the first ascent to the last descent
};

struct TextLayoutSettings {
    Font* regular = nullptr;
    Font* bold = nullptr;  // for <b>; the regular face when none
    float size = 24.0f;
    float lineSpacing = 1.0f;  // times the font's line height
    float maxWidth = 0.0f;     // 0: no wrapping
    bool richText = false;
};

TextBlock LayoutText(std::string_view text, const TextLayoutSettings& settings);

}  // namespace engine
