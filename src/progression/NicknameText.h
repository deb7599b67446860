#pragma once
// What a nickname may be: visible text of at most MAX_LENGTH characters
// (code points), with no control characters and no white space at either
// end. White space is Unicode's (the ideographic space U+3000, the no-break
// space U+00A0, ...), with the invisible zero-width space and byte-order
// mark counted as such, so a name of nothing but those is blank. The
// nickname window stores Clean(what was typed) unless that is blank; a saved
// nickname that is not Valid is repaired when the profile is read.
#include <cstddef>
#include <string>
#include <string_view>

class NicknameText {
public:
    static constexpr std::size_t MAX_LENGTH = 16;

    // `text` without control characters (tabs and line breaks included) and
    // bytes that are not UTF-8,
    // trimmed of white space, and cut to MAX_LENGTH (then trimmed again).
    // Empty when nothing visible is left.
    static std::string Clean(std::string_view text);
    // Whether `text` is a nickname as it stands: not empty, and Clean
    // leaves it unchanged.
    static bool Valid(std::string_view text);

    static bool IsWhiteSpace(char32_t codepoint);
    static bool IsControl(char32_t codepoint);
};
