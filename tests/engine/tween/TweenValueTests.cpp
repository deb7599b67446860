/*
 * Checks how typed-out text is cut and measured. TypedPrefix builds the visible part for a given
 * number of characters and TypedLength counts them; both must agree that a multi-byte character
 * counts as one and that a tag counts as none when rich text is on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/TweenValue.h"

using namespace engine;

namespace {

struct TypedCase {
    const char* text;
    bool richText;
    int visible;
    const char* expected;
};

class TypedText : public ::testing::TestWithParam<TypedCase> {};

}  // namespace

TEST_P(TypedText, ShowsTheFirstCharacters) {
    const TypedCase& c = GetParam();
    // Starts with old content, so a function that appended to the output would fail.
    std::string out = "stale";
    TypedPrefix(c.text, c.visible, c.richText, out);
    EXPECT_EQ(out, c.expected);
}

// With two visible characters "<b>Hello</b> you" keeps the opening tag, "He" and the closing tag,
// and drops the rest. A count beyond the end, such as 9 for "Hello", gives the whole text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedText,
    ::testing::Values(TypedCase{"Hello", false, 0, ""}, TypedCase{"Hello", false, 2, "He"},
                      TypedCase{"Hello", false, 9, "Hello"},
                      // Multi-byte characters are never cut.
                      TypedCase{"h\xC3\xA9llo", false, 2, "h\xC3\xA9"},
                      // Tags take no typing time and every one is kept.
                      TypedCase{"<b>Hello</b> you", true, 2, "<b>He</b>"},
                      TypedCase{"<color=#ff0>+</color>20", true, 0, "<color=#ff0></color>"},
                      TypedCase{"<color=#ff0>+</color>20", true, 2, "<color=#ff0>+</color>2"},
                      // Without rich text a tag is plain text; an unclosed '<' always is.
                      TypedCase{"<b>Hi</b>", false, 2, "<b"}, TypedCase{"a < b", true, 3, "a <"}));

TEST(TypedText, LengthCountsCharactersNotBytesOrTags) {
    EXPECT_EQ(TypedLength("h\xC3\xA9llo", false), 5);
    EXPECT_EQ(TypedLength("<b>Hello</b>", true), 5);
    // With rich text off the tags count as well: 3 + 5 + 4 = 12.
    EXPECT_EQ(TypedLength("<b>Hello</b>", false), 12);
    EXPECT_EQ(TypedLength("", true), 0);
}
