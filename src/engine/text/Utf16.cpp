/*
 * Walks UTF-8 text one code point at a time and measures or cuts it in UTF-16 units, where a code
 * point from 0x10000 up counts as two. The reading functions share one decoder, which moves the
 * caller's position forward by at least one byte, so their loops end even on malformed text.
 */
#include "engine/text/Utf16.h"

#include <algorithm>
#include <stdexcept>

namespace engine::text {

char32_t decodeNext(std::string_view text, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The caller must pass a position inside the text.
  unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra = 0;
  // minimum is the smallest code point that needs this many bytes; anything lower is an overlong
  // form, such as C0 80 for zero.
  char32_t cp = 0, minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  // The sequence would run past the end. Just the lead byte is consumed, so the bytes after it are
  // decoded on their own.
  if (pos + extra >= text.size()) {
    ++pos;
    return kReplacementChar;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) {
      ++pos;
      return kReplacementChar;
    }
    cp = (cp << 6) | (byte(pos + k) & 0x3F);
  }
  // Surrogates are refused as well: ED A0 80 yields three replacement characters, one for each
  // byte.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementChar;
  }
  pos += extra + 1;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u32string codePoints(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) out.push_back(decodeNext(text, pos));
  return out;
}

std::string toUtf8(std::u32string_view cps) {
  std::string out;
  for (char32_t cp : cps) appendUtf8(out, cp);
  return out;
}

size_t utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t pos = 0; pos < text.size();) units += decodeNext(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string utf16Substr(std::string_view text, size_t start, size_t length) {
  size_t total = utf16Length(text);
  // Compares against total - start because start + length could wrap around.
  if (start > total || length > total - start) throw std::out_of_range("utf16Substr: range beyond the text");
  const size_t stop = start + length;
  std::string out;
  size_t unit = 0;
  for (size_t pos = 0; pos < text.size() && unit < stop;) {
    size_t begin = pos;
    char32_t cp = decodeNext(text, pos);
    size_t width = cp >= 0x10000 ? 2 : 1;
    // Both halves of a pair must lie in the range: for "a" followed by U+1F600, start 0 and length
    // 2 give just "a".
    if (unit >= start && unit + width <= stop) {
      // A bad byte and a genuine U+FFFD decode to the same value. Comparing the source bytes tells
      // them apart, so bad bytes are not copied into the result.
      if (cp == kReplacementChar && text.substr(begin, pos - begin) != "\xEF\xBF\xBD")
        appendUtf8(out, cp);
      else
        out.append(text.substr(begin, pos - begin));
    }
    unit += width;
  }
  return out;
}

std::string utf16Substr(std::string_view text, size_t start) {
  // The min keeps the subtraction from wrapping; a start past the end then throws in the call.
  return utf16Substr(text, start, utf16Length(text) - std::min(start, utf16Length(text)));
}

}  // namespace engine::text
