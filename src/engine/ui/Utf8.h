#pragma once
// UTF-8 helpers for texts and text entry. Malformed bytes decode as U+FFFD,
// one per bad byte, so any input lays out without failing.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The code point at `i`; advances `i` past it.
char32_t Next(std::string_view text, std::size_t& i);
void Append(std::string& out, char32_t codepoint);
std::size_t CountCodepoints(std::string_view text);
// Drops the last code point (no change to an empty text).
void PopBack(std::string& text);
// The first `count` code points.
std::string Prefix(std::string_view text, std::size_t count);

}  // namespace engine::utf8
