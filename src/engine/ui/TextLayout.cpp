/*
 * Turns a text into positioned glyphs grouped in lines. Decode first strips the markup and gives
 * each character its face and colour. LineBreaker then finds where a line ends, and LayoutText
 * places the characters up to there and starts the next line. Both measure through
 * LineBreaker::Step with the same line start, so the width used for breaking agrees with the
 * positions given out.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct StyledChar {
    char32_t codepoint;
    bool bold;
    bool ownColour;
    Vec4 colour;
};

// Each pair of digits becomes one channel from 0 to 1, and alpha stays 1 when only six digits are
// given: "FF8000" gives 1, 128 / 255 (about 0.5), 0 and 1. A wrong length or a character that is
// no hex digit gives none.
std::optional<Vec4> ParseHexColour(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    Vec4 c(1.0f);
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
        int value = 0;
        for (std::size_t d = 0; d < 2; ++d) {
            const char ch = hex[k * 2 + d];
            int digit = -1;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        c[static_cast<int>(k)] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

// Reads the markup tag starting at text[i] == '<'; true (and `i` past it)
// when it is one the layout knows.
bool ApplyTag(std::string_view text, std::size_t& i, int& boldDepth, std::vector<Vec4>& colours) {
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (tag == "b") {
        ++boldDepth;
    } else if (tag == "/b") {
        // A closing tag with nothing open is refused, so it is shown as written.
        if (boldDepth == 0) return false;
        --boldDepth;
    } else if (tag.starts_with("color=#")) {
        const auto colour = ParseHexColour(tag.substr(7));
        if (!colour) return false;
        // Colours form a stack, so closing an inner tag brings back the outer colour.
        colours.push_back(*colour);
    } else if (tag == "/color") {
        if (colours.empty()) return false;
        colours.pop_back();
    } else {
        return false;
    }
    i = close + 1;
    return true;
}

std::vector<StyledChar> Decode(std::string_view text, bool richText) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    int boldDepth = 0;
    std::vector<Vec4> colours;
    for (std::size_t i = 0; i < text.size();) {
        // A refused tag leaves `i` on the '<', which is then read below as an ordinary character.
        if (richText && text[i] == '<' && ApplyTag(text, i, boldDepth, colours)) continue;
        const char32_t cp = utf8::Next(text, i);
        // Dropping this makes "\r\n" count as one line break.
        if (cp == '\r') continue;
        out.push_back({cp == '\t' ? U' ' : cp, boldDepth > 0, !colours.empty(), colours.empty() ? Vec4(1.0f) : colours.back()});
    }
    return out;
}

class LineBreaker {
public:
    LineBreaker(const std::vector<StyledChar>& chars, const TextLayoutSettings& s) : m_chars(chars), m_s(s) {}

    Font* FontOf(const StyledChar& c) const { return c.bold && m_s.bold ? m_s.bold : m_s.regular; }

    // How far character `j` moves the pen, including its kerning against the one before. Kerning
    // is left out at the start of a line and between two faces, since a pair is looked up within
    // one font.
    float Step(std::size_t j, std::size_t lineStart) const {
        Font* font = FontOf(m_chars[j]);
        float advance = font->Advance(m_chars[j].codepoint, m_s.size);
        if (j > lineStart && FontOf(m_chars[j - 1]) == font) {
            advance += font->Kerning(m_chars[j - 1].codepoint, m_chars[j].codepoint, m_s.size);
        }
        return advance;
    }

    // The end (exclusive) of the line that starts at `start`.
    std::size_t LineEnd(std::size_t start) const {
        float x = 0.0f;
        std::size_t lastBreak = start;
        for (std::size_t j = start; j < m_chars.size(); ++j) {
            const char32_t cp = m_chars[j].codepoint;
            if (cp == '\n') return j;
            const float step = Step(j, start);
            // A space does not start a new line, so it may hang over the edge. Requiring j > start
            // keeps at least one character on the line, however narrow the limit, and so the
            // caller's loop moves on.
            if (m_s.maxWidth > 0.0f && cp != ' ' && j > start && x + step > m_s.maxWidth) {
                // With characters 10 wide and a limit of 35, "ab cd" breaks at index 3, after the
                // space. "abcde" has no space and also breaks at 3, in the middle of the word.
                return lastBreak > start ? lastBreak : j;
            }
            x += step;
            if (cp == ' ') lastBreak = j + 1;
        }
        return m_chars.size();
    }

private:
    const std::vector<StyledChar>& m_chars;
    const TextLayoutSettings& m_s;
};

}  // namespace

TextBlock LayoutText(std::string_view text, const TextLayoutSettings& settings) {
    TextBlock block;
    Font* regular = settings.regular;
    // Without a regular face nothing can be measured, but callers still get one empty line.
    if (!regular) {
        block.lines.push_back({});
        return block;
    }
    const std::vector<StyledChar> chars = Decode(text, settings.richText);
    const LineBreaker breaker(chars, settings);
    const float lineHeight = regular->LineHeight(settings.size) * settings.lineSpacing;
    const float ascent = regular->Ascent(settings.size);

    std::size_t start = 0;
    while (true) {
        const std::size_t end = breaker.LineEnd(start);
        LaidOutLine line;
        // With an ascent of 20 and a line height of 30, the baselines are -20, -50 and -80.
        line.baseline = -ascent - lineHeight * static_cast<float>(block.lines.size());
        line.first = static_cast<std::uint32_t>(block.glyphs.size());
        float x = 0.0f;
        for (std::size_t j = start; j < end; ++j) {
            const StyledChar& c = chars[j];
            const float step = breaker.Step(j, start);
            // The pen of a glyph is where it starts: kerning moves it, not the next one.
            const float kern = step - breaker.FontOf(c)->Advance(c.codepoint, settings.size);
            block.glyphs.push_back({c.codepoint, breaker.FontOf(c), Vec2(x + kern, line.baseline), c.colour, c.ownColour});
            x += step;
            // Spaces move the pen but not the width, so those at the end of a line do not count,
            // while those between words are taken in by the next character.
            if (c.codepoint != ' ') line.width = x;
        }
        line.advance = x;
        line.count = static_cast<std::uint32_t>(block.glyphs.size()) - line.first;
        block.lines.push_back(line);
        block.size.x = std::max(block.size.x, line.width);
        if (end >= chars.size()) break;
        // A newline is skipped, whereas a wrapped line goes on at the character that did not fit.
        // After a final newline `start` equals the text's length, and the loop adds one last empty
        // line.
        start = chars[end].codepoint == '\n' ? end + 1 : end;
    }
    const float lines = static_cast<float>(block.lines.size());
    // The last line adds its descent instead of a full line height. Three lines with ascent 20,
    // descent -5 and line height 30 make 20 + 5 + 60 = 85.
    block.size.y = ascent - regular->Descent(settings.size) + lineHeight * (lines - 1.0f);
    return block;
}

}  // namespace engine
