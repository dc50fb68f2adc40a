#pragma once
// The original runtime's character classes (decimal digits, whitespace) and its ordinal comparisons that
// ignore ASCII case only.
#include <string>
#include <string_view>

namespace engine::text {

// Unicode decimal digits (category Nd), as the original's digit tests.
bool isDecimalDigit(char32_t cp);
// The original's whitespace set.
bool isWhiteSpace(char32_t cp);
std::string trim(std::string_view text);
std::string trimStart(std::string_view text);
std::string trimEnd(std::string_view text);

// Ordinal comparisons that ignore ASCII case only.
char toLowerAscii(char c);
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);
bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b);
int compareIgnoreCaseAscii(std::string_view a, std::string_view b);
bool startsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix);

}  // namespace engine::text
