#include "progression/NicknameText.h"

#include <vector>

#include "engine/ui/Utf8.h"

namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> codepoints;
    for (std::size_t i = 0; i < text.size();) codepoints.push_back(engine::utf8::Next(text, i));
    return codepoints;
}

}  // namespace

bool NicknameText::IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// C0 and C1 controls, DEL, the line and paragraph separators, and the
// bidirectional controls that would turn the rest of a line around where
// the name is shown.
bool NicknameText::IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string NicknameText::Clean(std::string_view text) {
    std::vector<char32_t> kept;
    for (char32_t c : Decode(text)) {
        // Tabs and line breaks are controls: they go wherever they are.
        if (c != engine::utf8::REPLACEMENT && !IsControl(c)) kept.push_back(c);
    }
    std::size_t first = 0, last = kept.size();
    while (first < last && IsWhiteSpace(kept[first])) ++first;
    if (last - first > MAX_LENGTH) last = first + MAX_LENGTH;
    while (last > first && IsWhiteSpace(kept[last - 1])) --last;
    std::string clean;
    for (std::size_t i = first; i < last; ++i) engine::utf8::Append(clean, kept[i]);
    return clean;
}

bool NicknameText::Valid(std::string_view text) { return !text.empty() && Clean(text) == text; }
