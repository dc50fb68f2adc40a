/*
 * Classifies Unicode code points and offers trimming and ASCII case folding over UTF-8 text.
 * Trimming decodes whole code points, while the case functions work byte by byte and leave bytes
 * outside the ASCII letters alone, so multi-byte sequences survive them. The equality and prefix
 * tests rest on the one comparison function, which keeps their folding the same.
 */
#include "engine/text/Characters.h"

#include <algorithm>
#include <array>

#include "engine/text/Utf16.h"

namespace engine::text {

namespace {

// First code point of each run of ten Nd digits (Unicode 15).
constexpr std::array<char32_t, 62> kDigitBlocks = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,
    0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,
    0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,
    0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0,
    0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50,
    0x16A60, 0x16AC0, 0x16B50, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950};

// The text between the first and after the last code point that is not whitespace.
std::string_view trimBy(std::string_view text, bool front, bool back) {
  // These starting values are crossed on purpose: text with only whitespace never updates them and
  // is caught by begin > end below. For " a b " they finish as 1 and 4, so trimming both sides
  // gives the three bytes "a b".
  size_t begin = text.size(), end = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    if (isWhiteSpace(decodeNext(text, pos))) continue;
    begin = std::min(begin, start);
    // Decoding has already moved pos past the whole code point, so a trailing multi-byte character
    // is not cut.
    end = pos;
  }
  if (begin > end) return {};  // nothing but whitespace
  return text.substr(front ? begin : 0, (back ? end : text.size()) - (front ? begin : 0));
}

}  // namespace

bool isDecimalDigit(char32_t cp) {
  if (cp >= 0x1D7CE && cp <= 0x1D7FF) return true;  // mathematical digits: five runs back to back
  if (cp >= 0x1FBF0 && cp <= 0x1FBF9) return true;
  // The table must stay sorted for this search. The last block starting at or below cp is the sole
  // candidate: U+0665 lies 5 past 0x0660 and passes, U+066A lies 10 past it and fails. Below
  // U+0030 there is no such block, hence the begin() test.
  auto it = std::upper_bound(kDigitBlocks.begin(), kDigitBlocks.end(), cp);
  return it != kDigitBlocks.begin() && cp - *(it - 1) < 10;
}

bool isWhiteSpace(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

std::string trim(std::string_view text) {
  return std::string(trimBy(text, true, true));
}
std::string trimStart(std::string_view text) {
  return std::string(trimBy(text, true, false));
}
std::string trimEnd(std::string_view text) {
  return std::string(trimBy(text, false, true));
}

char toLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string toLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = toLowerAscii(c);
  return out;
}

std::string toUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Bytes compare as unsigned, so non-ASCII text sorts after ASCII whatever the sign of char.
// Letters are folded to lower case, which puts '_' before them. When one text is a prefix of the
// other, the shorter comes first: "AB" against "abc" gives -1.
int compareIgnoreCaseAscii(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(toLowerAscii(a[i])),
         y = static_cast<unsigned char>(toLowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareIgnoreCaseAscii(a, b) == 0;
}

bool startsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix) {
  // An empty prefix matches every text.
  return text.size() >= prefix.size() && equalsIgnoreCaseAscii(text.substr(0, prefix.size()), prefix);
}

}  // namespace engine::text
