/*
 * Checks text from bytes to box: UTF-8 decoding, line layout with kerning, tags and wrapping, and
 * the UIText element that aligns and shrinks the result and places a caret. Expected widths come
 * from the font's own metrics or from a second layout, which ties them to the loaded fonts and not
 * to fixed numbers. The UTF-8 test needs no engine and stands outside the fixture.
 */
#include "UIFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIText.h"
#include "engine/ui/Utf8.h"

namespace engine::test {
namespace {

// Lays out text at size 20 straight through LayoutText. The shared pointers keep both fonts alive
// while the settings hold raw pointers to them.
class UITextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_regular = Font::Regular();
        m_bold = Font::Bold();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use both
        // fonts unchecked.
        ASSERT_TRUE(m_regular && m_bold) << "the fonts ship in content/fonts";
    }
    // With maxWidth 0 lines are not wrapped; without rich, tags are laid out as plain characters.
    TextBlock Lay(std::string_view text, float maxWidth = 0.0f, bool rich = false) const {
        TextLayoutSettings s;
        s.regular = m_regular.get();
        s.bold = m_bold.get();
        s.size = 20.0f;
        s.maxWidth = maxWidth;
        s.richText = rich;
        return LayoutText(text, s);
    }
    float Width(std::string_view text) const { return Lay(text).size.x; }

    std::shared_ptr<Font> m_regular;
    std::shared_ptr<Font> m_bold;
};

TEST_F(UITextTest, WidthsAddUpAdvancesAndKerning) {
    const float a = m_regular->Advance('A', 20), v = m_regular->Advance('V', 20);
    EXPECT_NEAR(Width("A"), a, 1e-4f);
    EXPECT_NEAR(Width("AV"), a + v + m_regular->Kerning('A', 'V', 20), 1e-4f);
    EXPECT_LT(m_regular->Kerning('A', 'V', 20), 0.0f) << "the pair is kerned closer";
    EXPECT_GT(Width("<b>Level</b>"), Width("Level"));  // tags are text unless rich
    EXPECT_GT(Lay("<b>Level</b>", 0, true).size.x, Width("Level")) << "bold is wider";
    EXPECT_NEAR(Lay("<color=#ff0000>Level</color>", 0, true).size.x, Width("Level"), 1e-4f);
    EXPECT_NEAR(Lay("<size=9>x", 0, true).size.x, Width("<size=9>x"), 1e-4f) << "unknown tags show as written";
    EXPECT_NEAR(Width("ab "), Width("ab"), 1e-4f) << "trailing spaces do not count for alignment";

    const TextBlock empty = Lay("");
    // Empty text still has one line: no width, but the full height from ascent to descent.
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.size.x, 0.0f);
    EXPECT_NEAR(empty.size.y, m_regular->Ascent(20) - m_regular->Descent(20), 1e-4f);
}

TEST_F(UITextTest, LinesBreakAtNewlinesAndAtSpacesWhenWrapping) {
    const float lineHeight = m_regular->LineHeight(20);
    const TextBlock two = Lay("one\ntwo\n");
    ASSERT_EQ(two.lines.size(), 3u);  // a final newline opens an empty line
    // y grows upwards, so the next baseline is one line height lower.
    EXPECT_NEAR(two.lines[1].baseline - two.lines[0].baseline, -lineHeight, 1e-4f);

    // One unit of slack lets the first two words fit but not the third. The space at the break
    // counts in neither line's width.
    const float limit = Width("one two") + 1.0f;
    const TextBlock wrapped = Lay("one two three", limit);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_NEAR(wrapped.lines[0].width, Width("one two"), 1e-3f);
    EXPECT_NEAR(wrapped.lines[1].width, Width("three"), 1e-3f);

    // A word longer than the line breaks between characters, at least one per line.
    const TextBlock word = Lay("abcdefgh", Width("abc") + 0.5f);
    // Half a unit over the width of abc keeps d off the first line; the other five letters take
    // two more lines.
    ASSERT_EQ(word.lines.size(), 3u);
    EXPECT_EQ(word.lines[0].count, 3u);
    // No W fits into a width of 1, yet each line has to take one or the layout would make no
    // progress.
    EXPECT_EQ(Lay("WWW", 1.0f).lines.size(), 3u);
}

TEST_F(UITextTest, TextElementAlignsShrinksAndPlacesTheCaret) {
    UIText* text = ui::CreateText(&m_canvas->Object(), "Label", "Score", 40.0f, Vec2(300, 60), Vec4(1), false);
    // Positions are measured from the centre of the 300 wide box, so its edges are at -150 and
    // 150; the caret stands after the last character.
    const float width = text->PreferredSize().x;
    text->alignX = TextAlignX::Left;
    EXPECT_NEAR(text->CaretPosition().x, -150.0f + width, 1e-3f);
    text->alignX = TextAlignX::Right;
    EXPECT_NEAR(text->CaretPosition().x, 150.0f, 1e-3f);
    text->alignX = TextAlignX::Center;
    EXPECT_NEAR(text->CaretPosition().x, width * 0.5f, 1e-3f);

    text->SetText("A caption far too long for its box");
    EXPECT_FLOAT_EQ(text->AppliedFontSize(), 40.0f);
    // A changed flag or text shows in the very next query, with no frame in between.
    text->autoShrink = true;
    EXPECT_LT(text->AppliedFontSize(), 40.0f);
    EXPECT_GE(text->AppliedFontSize(), text->minFontSize);
    EXPECT_LE(text->Layout().size.x, 300.01f);
    text->SetText("Hi");
    EXPECT_FLOAT_EQ(text->AppliedFontSize(), 40.0f) << "a text that fits keeps its size";
}

TEST_F(UITextTest, MissingFontsAreReportedOnceAndDrawNothing) {
    Log::ResetCounts();
    EXPECT_FALSE(Font::Load("fonts/NoSuchFont.ttf"));
    EXPECT_FALSE(Font::Load("fonts/NoSuchFont.ttf"));
    EXPECT_FALSE(Font::Load("fonts/DejaVu-LICENSE.txt")) << "not a font";
    // Two errors for three loads: the second try of the same missing path adds none.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);

    // Settings left without fonts still give one line, but no glyphs.
    TextLayoutSettings s;
    const TextBlock block = LayoutText("anything", s);
    EXPECT_EQ(block.lines.size(), 1u);
    EXPECT_TRUE(block.glyphs.empty());
}

TEST(UIUtf8Test, DecodesEncodesAndRepairsText) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97";  // a, é, €, a car
    // Next reads the character at i and moves i past it: here by 1, 2, 3 and 4 bytes.
    std::size_t i = 0;
    std::u32string decoded;
    while (i < text.size()) decoded += utf8::Next(text, i);
    EXPECT_EQ(decoded, U"a\u00E9\u20AC\U0001F697");
    std::string encoded;
    for (char32_t cp : decoded) utf8::Append(encoded, cp);
    EXPECT_EQ(encoded, text);
    EXPECT_EQ(utf8::CountCodepoints(text), 4u);
    // The length is in characters: two of them are three bytes here.
    EXPECT_EQ(utf8::Prefix(text, 2), "a\xC3\xA9");

    std::string edited = text;
    utf8::PopBack(edited);
    EXPECT_EQ(edited, "a\xC3\xA9\xE2\x82\xAC");
    utf8::PopBack(edited);
    utf8::PopBack(edited);
    EXPECT_EQ(edited, "a");

    // Stray, cut-short and overlong bytes become one replacement each; nothing is lost after them.
    const std::string bad = "\xFFx\xC3\xE2\x82y\xC0\xAF";
    // Next has to move on over bad bytes too, or this loop would not end.
    i = 0;
    std::u32string repaired;
    while (i < bad.size()) repaired += utf8::Next(bad, i);
    EXPECT_EQ(repaired.front(), utf8::REPLACEMENT);
    EXPECT_NE(repaired.find(U'x'), std::u32string::npos);
    EXPECT_NE(repaired.find(U'y'), std::u32string::npos);
    // The tail is no whole character, so just its last byte goes and the lead byte stays.
    std::string stray = "ab\xE2\x82";
    utf8::PopBack(stray);
    EXPECT_EQ(stray, "ab\xE2");
}

}  // namespace
}  // namespace engine::test
