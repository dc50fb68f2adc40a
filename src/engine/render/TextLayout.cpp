/*
 * Lays out a run of text as glyph quads or as one rectangle per line. Tags are resolved into
 * styled characters, these become glyph units with advances, and the units are broken into lines;
 * best fit repeats those steps at several sizes first. Both public layout functions share this
 * path and the same alignment helpers, so their lines agree. Each stage points into the one
 * before, so all must stay alive and unmoved until the result is built. Coordinates are local
 * units with y upwards, while glyphs are requested in whole pixels.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/text/RichTextTag.h"
#include "engine/text/Utf16.h"
#include "engine/ui/TextMeasure.h"

namespace engine::render {

namespace {

struct StyledChar {
  char32_t cp;
  Color color;
  float scale;  // of the run's size
  bool bold;
};

// One glyph to place: from a code point, or from a shaped run (several may share a code point, or one
// cover several). Local units.
struct Unit {
  const StyledChar* ch;
  // Null for a newline, which only ends a line.
  const Glyph* glyph;
  float advance;
  float dx = 0.f, dy = 0.f;  // from the pen
};

struct PlacedChar {
  const Unit* unit;
  float x;  // pen position, local units from the line start
};

struct Line {
  std::vector<PlacedChar> chars;
  float width = 0.f;
};

// Walks the text once, keeping a stack each for colour and size and a depth for bold, so nested
// tags return to the enclosing style.
std::vector<StyledChar> styledChars(const TextRun& run) {
  std::vector<StyledChar> out;
  // The bottom entry is the run's own style and is not popped, so a stray closing tag does no harm
  // and back() is valid.
  std::vector<Color> colors{run.color};
  std::vector<float> scales{1.f};
  int bold = 0;
  const std::string_view text = run.text;
  size_t pos = 0;
  while (pos < text.size()) {
    if (run.richText && text[pos] == '<') {
      if (auto tag = text::richTextTagAt(text, pos)) {
        pos += tag->length;
        if (tag->name == "color") {
          if (tag->closing) {
            if (colors.size() > 1) colors.pop_back();
          } else {
            // An entry is pushed even when the value can't be read, so the closing tag pops its
            // own entry and not its parent's.
            Color c = parseTagColor(tag->value).value_or(colors.back());
            c.a *= run.color.a;
            colors.push_back(c);
          }
        } else if (tag->name == "size") {
          if (tag->closing) {
            if (scales.size() > 1) scales.pop_back();
          } else {
            float points = 0.f;
            auto [end, error] =
                std::from_chars(tag->value.data(), tag->value.data() + tag->value.size(), points);
            (void)end;
            // Only the leading number counts, so "20px" reads as 20.
            const bool ok = error == std::errc() && points > 0.f && run.size > 0.f;
            // Size 30 in a run of size 20 gives scale 1.5. As the scale is relative, a tagged size
            // keeps its points while best fit varies the run's size, up to the cap of 16.
            scales.push_back(ok ? std::min(points / run.size, 16.f) : scales.back());
          }
        } else if (tag->name == "b") {
          bold = std::max(0, bold + (tag->closing ? -1 : 1));
        }
        // Other recognised tags are dropped from the text without effect; a '<' that starts no tag
        // falls through and is drawn.
        continue;
      }
    }
    const char32_t cp = text::decodeNext(text, pos);
    out.push_back({cp, colors.back(), scales.back(), bold > 0});
  }
  return out;
}

// True for characters a line may be cut after: breakLines walks back until one stands just before
// the cut.
bool breaksBefore(char32_t cp) {
  return cp == U' ' || isCjk(cp);
}

bool isThai(char32_t cp) {
  return cp >= 0x0E00 && cp <= 0x0E7F;
}

// Size 14 at scale 1.5 and 2 pixels per unit asks for 42-pixel glyphs; advances are later divided
// by the same ppu to return to local units.
int pixelSize(const TextRun& run, const StyledChar& ch, float ppu) {
  return static_cast<int>(std::lround(run.size * ch.scale * ppu));
}

// The glyphs of the text: Thai runs of one style are shaped, so their marks sit over and under their
// bases; every other code point takes its own glyph.
std::vector<Unit> glyphUnits(const std::vector<StyledChar>& chars, const TextRun& run, float ppu,
                             GlyphCache& glyphs) {
  std::vector<Unit> units;
  for (size_t i = 0; i < chars.size();) {
    const StyledChar& ch = chars[i];
    if (isThai(ch.cp)) {
      size_t end = i;
      std::u32string text;
      // Colour doesn't end the run, so marks are still shaped with their base across a colour tag.
      while (end < chars.size() && isThai(chars[end].cp) && chars[end].scale == ch.scale &&
             chars[end].bold == ch.bold)
        text.push_back(chars[end++].cp);
      const std::vector<ShapedGlyph> shaped =
          glyphs.shape(run.font.get(), text, pixelSize(run, ch, ppu), ch.bold);
      for (const ShapedGlyph& g : shaped) {
        // The cluster is an offset into the shaped text; it picks the character that gives the
        // glyph its colour.
        const size_t at = std::min(i + g.cluster, end - 1);
        units.push_back({&chars[at], g.glyph, g.advance / ppu, g.xOffset / ppu, g.yOffset / ppu});
      }
      // When shaping yields nothing, this character takes its plain glyph below and the next one
      // tries again.
      if (!shaped.empty()) {
        i = end;
        continue;
      }
    }
    if (ch.cp == U'\n') {
      units.push_back({&ch, nullptr, 0.f});
    } else {
      // The unit keeps this glyph's address, so the cache entry must stay in place until layout is
      // done.
      const Glyph& g = glyphs.glyph(run.font.get(), ch.cp, pixelSize(run, ch, ppu), ch.bold);
      units.push_back({&ch, &g, g.advance / ppu});
    }
    ++i;
  }
  return units;
}

float lineEnd(const std::vector<PlacedChar>& chars) {
  return chars.empty() ? 0.f : chars.back().x + chars.back().unit->advance;
}

// Fills lines greedily. There is at least one line, even for empty text, and a final newline adds
// an empty one.
std::vector<Line> breakLines(const std::vector<Unit>& units, const TextRun& run) {
  std::vector<Line> lines(1);
  const float wrapWidth = run.wrap && run.box.width > 0.f ? run.box.width : -1.f;
  for (const Unit& unit : units) {
    const char32_t cp = unit.ch->cp;
    if (cp == U'\n') {
      lines.emplace_back();
      continue;
    }
    const float advance = unit.advance;
    Line& line = lines.back();
    // A mark (no advance) stays on its base's line.
    if (wrapWidth > 0.f && !line.chars.empty() && line.width + advance > wrapWidth && cp != U' ' &&
        advance > 0.f) {
      // Carry the last word over, unless it fills the line alone.
      size_t cut = line.chars.size();
      // With "ab cd" on the line and "e" overflowing, the cut moves back from 5 to 3 and "cd" goes
      // to the next line. A CJK character carries nothing over and starts the new line itself.
      if (!isCjk(cp)) {
        while (cut > 0 && !breaksBefore(line.chars[cut - 1].unit->ch->cp)) --cut;
      }
      if (cut == 0) cut = line.chars.size();
      Line next;
      for (size_t i = cut; i < line.chars.size(); ++i) {
        PlacedChar moved = line.chars[i];
        // Pen positions restart from zero on the new line.
        moved.x = next.width;
        next.width += moved.unit->advance;
        next.chars.push_back(moved);
      }
      line.chars.resize(cut);
      line.width = lineEnd(line.chars);
      // Spaces never trigger a wrap and may hang past the edge; trimming them here keeps them out
      // of the width used for centre and right alignment.
      while (!line.chars.empty() && line.chars.back().unit->ch->cp == U' ') {
        line.chars.pop_back();
        line.width = lineEnd(line.chars);
      }
      lines.push_back(std::move(next));
    }
    // Taken afresh, because adding a line can reallocate the vector and leave the earlier
    // reference dangling.
    Line& current = lines.back();
    current.chars.push_back({&unit, current.width});
    current.width += advance;
  }
  return lines;
}

}  // namespace

// Accepts a listed name in lower case or # with 3, 4, 6 or 8 hex digits, optionally in one pair of
// matching quotes. Anything else gives nullopt, and the caller keeps the enclosing colour.
std::optional<Color> parseTagColor(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1.f, 1.f, 1.f, 1.f}},       {"black", {0.f, 0.f, 0.f, 1.f}},
      {"red", {1.f, 0.f, 0.f, 1.f}},         {"green", {0.f, 0.5f, 0.f, 1.f}},
      {"lime", {0.f, 1.f, 0.f, 1.f}},        {"blue", {0.f, 0.f, 1.f, 1.f}},
      {"yellow", {1.f, 0.92f, 0.016f, 1.f}}, {"cyan", {0.f, 1.f, 1.f, 1.f}},
      {"magenta", {1.f, 0.f, 1.f, 1.f}},     {"orange", {1.f, 0.65f, 0.f, 1.f}},
      {"grey", {0.5f, 0.5f, 0.5f, 1.f}},     {"gray", {0.5f, 0.5f, 0.5f, 1.f}},
  };
  for (const Named& n : kNames)
    if (n.name == value) return n.color;
  if (value.empty() || value.front() != '#') return std::nullopt;
  const std::string_view hex = value.substr(1);
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Every digit is checked first, so the conversions below never see -1.
  for (char c : hex)
    if (nibble(c) < 0) return std::nullopt;
  auto byteAt = [&](size_t i) {
    return static_cast<float>(nibble(hex[i]) * 16 + nibble(hex[i + 1])) / 255.f;
  };
  // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in hex.
  auto shortAt = [&](size_t i) { return static_cast<float>(nibble(hex[i]) * 17) / 255.f; };
  switch (hex.size()) {
    case 3:
      return Color(shortAt(0), shortAt(1), shortAt(2), 1.f);
    case 4:
      return Color(shortAt(0), shortAt(1), shortAt(2), shortAt(3));
    case 6:
      return Color(byteAt(0), byteAt(2), byteAt(4), 1.f);
    case 8:
      return Color(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
    default:
      return std::nullopt;
  }
}

namespace {

// A copy's units would still point into the original's chars, so this is passed by reference and
// filled in place.
struct LaidOut {
  std::vector<StyledChar> chars;
  std::vector<Unit> units;
  std::vector<Line> lines;
  float widest = 0.f;
};

// Glyphs and lines at the run's size (units keep pointers into chars, so the whole is built in place).
void layOut(const TextRun& run, float ppu, GlyphCache& glyphs, LaidOut& out) {
  out.chars = styledChars(run);
  out.units = glyphUnits(out.chars, run, ppu, glyphs);
  out.lines = breakLines(out.units, run);
  // Reset because best fit reuses one object for all its trials.
  out.widest = 0.f;
  for (const Line& line : out.lines) out.widest = std::max(out.widest, line.width);
}

// Size 20 with a metric of 1.2 and spacing 1 gives 24. Size tags don't change it, so all lines of
// a run are equally high.
float lineHeightOf(const TextRun& run) {
  return run.size * TextMetrics::of(run.font.get()).lineHeight * run.lineSpacing;
}

// The small tolerance keeps rounding from rejecting text that fills the box exactly.
bool fitsBox(const TextRun& run, const LaidOut& laid) {
  const float tolerance = 1e-3f;
  return lineHeightOf(run) * static_cast<float>(laid.lines.size()) <= run.box.height + tolerance &&
         laid.widest <= run.box.width + tolerance;
}

// Best fit: the largest whole size in range whose lines fit the box, by halving; the smallest when none.
TextRun fittedRun(const TextRun& run, float ppu, GlyphCache& glyphs) {
  TextRun trial = run;
  LaidOut laid;
  auto fits = [&](int size) {
    trial.size = static_cast<float>(size);
    layOut(trial, ppu, glyphs, laid);
    return fitsBox(trial, laid);
  };
  // The bounds may come in either order.
  const int lo = std::min(run.bestFitMin, run.bestFitMax), hi = std::max(run.bestFitMin, run.bestFitMax);
  int chosen = lo;
  if (fits(hi)) {
    chosen = hi;
  } else if (fits(lo)) {
    // good always fits and bad never does. From 10 to 40 with 17 the largest that fits, the trials
    // are 25, 17, 21, 19 and 18, ending at 17.
    int good = lo, bad = hi;
    while (bad - good > 1) {
      const int mid = good + (bad - good) / 2;
      (fits(mid) ? good : bad) = mid;
    }
    chosen = good;
  }
  trial.size = static_cast<float>(chosen);
  // Clearing the range marks the run as already fitted.
  trial.bestFitMin = trial.bestFitMax = 0;
  return trial;
}

}  // namespace

namespace {

bool canLayOut(float pixelsPerUnit, GlyphCache& glyphs) {
  return pixelsPerUnit > 0.f && std::isfinite(pixelsPerUnit) && glyphs.available();
}

// Best fit needs both bounds above zero; otherwise the run keeps its given size.
TextRun runToDraw(const TextRun& given, float ppu, GlyphCache& glyphs) {
  const bool bestFit = given.bestFitMin > 0 && given.bestFitMax > 0;
  return bestFit ? fittedRun(given, ppu, glyphs) : given;
}

// The top of the block of lines and each line's left edge, as the alignment places them in the box.
float blockTop(const TextRun& run, size_t lineCount) {
  // For a box from 0 to 100 and lines totalling 48, the top is 100, 74 or 48 for upper, middle and
  // lower.
  const float total = lineHeightOf(run) * static_cast<float>(lineCount);
  const int row = static_cast<int>(run.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  const Rect& box = run.box;
  return row == 0 ? box.yMax() : row == 1 ? box.center().y + total * 0.5f : box.yMin() + total;
}

float lineLeft(const TextRun& run, float width) {
  const int column = static_cast<int>(run.alignment) % 3;  // 0 left, 1 centre, 2 right
  const Rect& box = run.box;
  return column == 0 ? box.xMin() : column == 1 ? box.center().x - width * 0.5f : box.xMax() - width;
}

}  // namespace

// Returns one rectangle per line, top line first, or an empty result when the scale, the glyph
// cache or the size rules layout out.
TextLines layoutLines(const TextRun& given, float pixelsPerUnit, GlyphCache& glyphs) {
  TextLines out;
  if (!canLayOut(pixelsPerUnit, glyphs)) return out;
  const TextRun run = runToDraw(given, pixelsPerUnit, glyphs);
  // Written as a negation so that a NaN size is refused too.
  if (!(run.size > 0.f)) return out;
  LaidOut laid;
  layOut(run, pixelsPerUnit, glyphs, laid);
  out.size = run.size;
  out.lineHeight = lineHeightOf(run);
  const float top = blockTop(run, laid.lines.size());
  for (size_t i = 0; i < laid.lines.size(); ++i) {
    const float width = laid.lines[i].width;
    const float lineTop = top - out.lineHeight * static_cast<float>(i);
    // Rect starts at its lower edge, hence one line height below the line's top.
    out.lines.push_back(Rect(lineLeft(run, width), lineTop - out.lineHeight, width, out.lineHeight));
  }
  return out;
}

std::vector<Quad> layoutText(const TextRun& given, float pixelsPerUnit, GlyphCache& glyphs) {
  std::vector<Quad> quads;
  if (!canLayOut(pixelsPerUnit, glyphs)) return quads;
  const TextRun run = runToDraw(given, pixelsPerUnit, glyphs);
  if (!(run.size > 0.f)) return quads;
  const float ppu = pixelsPerUnit;
  LaidOut laid;
  layOut(run, ppu, glyphs, laid);
  const std::vector<Line>& lines = laid.lines;
  const float lineHeight = lineHeightOf(run);
  // Metrics come from the run's own size, so characters of other sizes share one baseline.
  const LineMetrics lm = glyphs.metrics(run.font.get(), static_cast<int>(std::lround(run.size * ppu)));
  const float ascender = lm.ascender / ppu, descender = lm.descender / ppu;
  const float top = blockTop(run, lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const float lineTop = top - lineHeight * static_cast<float>(i);
    // Spare height is split evenly above and below. With line height 24, ascender 16 and descender
    // 4, the baseline lies 2 + 16 = 18 under the line's top.
    const float baseline = lineTop - (lineHeight - (ascender + descender)) * 0.5f - ascender;
    const float left = lineLeft(run, line.width);
    for (const PlacedChar& pc : line.chars) {
      const Unit& unit = *pc.unit;
      // A glyph without coverage gives no quad, but its advance has already moved the characters
      // after it.
      if (!unit.glyph || !unit.glyph->coverage) continue;
      const Glyph& g = *unit.glyph;
      Quad q;
      q.world = run.world;
      q.texture = g.coverage;
      q.mask = g.mask;
      q.tint = unit.ch->color;
      const float w = static_cast<float>(g.coverage->width()) / ppu;
      const float h = static_cast<float>(g.coverage->height()) / ppu;
      // The glyph's top is measured up from the baseline, so its height is subtracted to reach the
      // lower edge: top 12 and height 15 put that edge 3 below the baseline.
      q.local = Rect(left + pc.x + unit.dx + static_cast<float>(g.left) / ppu,
                     baseline + unit.dy + static_cast<float>(g.top) / ppu - h, w, h);
      quads.push_back(std::move(q));
    }
  }
  return quads;
}

}  // namespace engine::render
