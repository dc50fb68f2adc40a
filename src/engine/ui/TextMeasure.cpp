/*
 * Estimates the size of a text from fixed advances per character. measureText() skips tags,
 * decodes one code point at a time and feeds a LineBreaker, which holds back a word and the spaces
 * before it until the word is complete. finish() must come last: it closes the open line and turns
 * the line count into a height.
 */
#include "engine/ui/TextMeasure.h"

#include <cmath>
#include <limits>

#include "engine/asset/Font.h"
#include "engine/text/RichTextTag.h"

namespace engine {

namespace {

// One code point from UTF-8; a malformed byte reads as U+FFFD and moves on by one.
char32_t decode(std::string_view s, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps the lead's payload bits: for E4 B8 AD the mask is 0F, which leaves 4, and the loop then
  // builds U+4E2D.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

// Lines made of units (runs between break opportunities), each after its pending spaces.
class LineBreaker {
 public:
  explicit LineBreaker(float wrap) : wrap_(wrap) {}

  void addToWord(float advance) { word_ += advance; }
  void space(float advance) {
    commitWord();
    spaces_ += advance;
  }
  void unit(float advance) {
    commitWord();
    word_ = advance;
    commitWord();
  }
  void newline() {
    endLine();
    ++lines_;
  }
  TextExtent finish(float lineHeight) {
    endLine();
    return {widest_, static_cast<float>(lines_) * lineHeight, lines_};
  }

 private:
  void commitWord() {
    if (word_ == 0.f) return;
    // Breaks only when the line holds something, so a word wider than the limit stays whole and
    // gets no empty line before it. With a limit of 20 and advances of 5.5, "ab cd" would need 11
    // + 5.5 + 11 = 27.5, so "cd" starts line two and the space is dropped.
    if (line_ > 0.f && line_ + spaces_ + word_ > wrap_) {
      widest_ = std::max(widest_, line_);
      ++lines_;
      line_ = word_;
    } else {
      line_ += spaces_ + word_;
    }
    spaces_ = 0.f;
    word_ = 0.f;
  }
  void endLine() {
    commitWord();
    // Trailing spaces count only if all of them fit; otherwise the line keeps the width of its
    // words.
    if (line_ + spaces_ <= wrap_) line_ += spaces_;
    widest_ = std::max(widest_, line_);
    line_ = 0.f;
    spaces_ = 0.f;
  }

  float wrap_;
  float line_ = 0.f;
  float word_ = 0.f;
  float spaces_ = 0.f;
  float widest_ = 0.f;
  // Starts at 1, so "a\n" counts two lines: the one ended and the empty one after it.
  int lines_ = 1;
};

}  // namespace

TextMetrics TextMetrics::of(const Font* font) {
  TextMetrics m;
  if (font) {
    m.asciiAdvance = font->asciiAdvance;
    m.cjkAdvance = font->cjkAdvance;
    m.lineHeight = font->lineHeight;
  }
  return m;
}

bool isCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFF);
}

TextExtent measureText(const TextMeasureRequest& request) {
  std::string_view s = request.text;
  // Empty text has no lines and no height, while a text of tags alone still takes one line.
  if (s.empty()) return {};
  float em = request.fontSize;
  float ascii = request.metrics.asciiAdvance * em;
  float cjk = request.metrics.cjkAdvance * em;
  float wrap = request.wrapWidth >= 0.f ? request.wrapWidth : std::numeric_limits<float>::infinity();
  LineBreaker lines(wrap);
  size_t i = 0;
  while (i < s.size()) {
    if (request.richText && s[i] == '<') {
      // A tag leaves the pending word open, so it is no place to break; a '<' that starts no tag
      // is measured as a character.
      if (auto tag = text::richTextTagAt(s, i)) {
        i += tag->length;
        continue;
      }
    }
    char32_t c = decode(s, i);
    if (c == U'\n') {
      lines.newline();
    } else if (c == U' ' || c == U'\t') {
      lines.space(ascii);
    } else if (isCjk(c)) {
      lines.unit(cjk);
    } else if (c != U'\r') {
      lines.addToWord(ascii);
    }
  }
  return lines.finish(request.metrics.lineHeight * em * request.lineSpacing);
}

}  // namespace engine
