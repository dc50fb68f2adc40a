#pragma once
// UTF-8 text measured and cut in UTF-16 units, as the original's string lengths and indices count.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// UTF-8 helpers. Invalid bytes decode to U+FFFD, one per byte.
inline constexpr char32_t kReplacementChar = U'\uFFFD';
char32_t decodeNext(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);
std::u32string codePoints(std::string_view text);
std::string toUtf8(std::u32string_view cps);
// Length in UTF-16 units, as the original's string lengths count.
size_t utf16Length(std::string_view text);
// Substring by UTF-16 units; a code point cut by either end (half a surrogate pair) is dropped.
// Throws std::out_of_range when start or start + length lies beyond the text.
std::string utf16Substr(std::string_view text, size_t start, size_t length);
std::string utf16Substr(std::string_view text, size_t start);

}  // namespace engine::text
