#pragma once
// Headless text measurement, until the renderer loads the font files: each character advances by the
// font's asciiAdvance (0.55 em) or, for CJK, cjkAdvance (1.0 em); a line is lineHeight (1.15 em) times the
// line spacing; rich-text tags take no room; "\n" breaks a line; wrapping breaks at spaces and between
// CJK characters.
#include <string_view>

namespace engine {

class Font;

struct TextMetrics {
  float asciiAdvance = 0.55f;
  float cjkAdvance = 1.f;
  float lineHeight = 1.15f;

  static TextMetrics of(const Font* font);
};

struct TextExtent {
  float width = 0.f;   // the widest line
  float height = 0.f;  // lines x line height
  int lines = 0;
};

struct TextMeasureRequest {
  std::string_view text;
  float fontSize = 14.f;
  float lineSpacing = 1.f;
  bool richText = true;
  // Lines break before they would pass this width; infinity (or below 0) never wraps.
  float wrapWidth = -1.f;
  TextMetrics metrics;
};

TextExtent measureText(const TextMeasureRequest& request);

// Whether the code point takes a full em (CJK ideographs, kana, hangul, full-width forms).
bool isCjk(char32_t c);

}  // namespace engine
