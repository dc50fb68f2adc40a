#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

struct PlacedChar {
  const StyledChar* ch;
  const Glyph* glyph;
  float x;  // pen position, local units from the line start
};

struct Line {
  std::vector<PlacedChar> chars;
  float width = 0.f;
};

std::vector<StyledChar> styledChars(const TextRun& run) {
  std::vector<StyledChar> out;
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
            const bool ok = error == std::errc() && points > 0.f && run.size > 0.f;
            scales.push_back(ok ? std::min(points / run.size, 16.f) : scales.back());
          }
        } else if (tag->name == "b") {
          bold = std::max(0, bold + (tag->closing ? -1 : 1));
        }
        continue;
      }
    }
    const char32_t cp = text::decodeNext(text, pos);
    out.push_back({cp, colors.back(), scales.back(), bold > 0});
  }
  return out;
}

bool breaksBefore(char32_t cp) {
  return cp == U' ' || isCjk(cp);
}

std::vector<Line> breakLines(const std::vector<StyledChar>& chars, const TextRun& run, float ppu,
                             GlyphCache& glyphs) {
  std::vector<Line> lines(1);
  const float wrapWidth = run.wrap && run.box.width > 0.f ? run.box.width : -1.f;
  for (const StyledChar& ch : chars) {
    if (ch.cp == U'\n') {
      lines.emplace_back();
      continue;
    }
    const int px = static_cast<int>(std::lround(run.size * ch.scale * ppu));
    const Glyph& g = glyphs.glyph(run.font.get(), ch.cp, px, ch.bold);
    const float advance = g.advance / ppu;
    Line& line = lines.back();
    if (wrapWidth > 0.f && !line.chars.empty() && line.width + advance > wrapWidth && ch.cp != U' ') {
      // Carry the last word over, unless it fills the line alone.
      size_t cut = line.chars.size();
      if (!isCjk(ch.cp)) {
        while (cut > 0 && !breaksBefore(line.chars[cut - 1].ch->cp)) --cut;
      }
      if (cut == 0) cut = line.chars.size();
      Line next;
      for (size_t i = cut; i < line.chars.size(); ++i) {
        PlacedChar moved = line.chars[i];
        moved.x = next.width;
        next.width += moved.glyph->advance / ppu;
        next.chars.push_back(moved);
      }
      line.chars.resize(cut);
      line.width = 0.f;
      for (const PlacedChar& c : line.chars) line.width = c.x + c.glyph->advance / ppu;
      while (!line.chars.empty() && line.chars.back().ch->cp == U' ') {
        line.chars.pop_back();
        line.width = line.chars.empty() ? 0.f : line.chars.back().x + line.chars.back().glyph->advance / ppu;
      }
      lines.push_back(std::move(next));
    }
    Line& current = lines.back();
    current.chars.push_back({&ch, &g, current.width});
    current.width += advance;
  }
  return lines;
}

}  // namespace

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
  for (char c : hex)
    if (nibble(c) < 0) return std::nullopt;
  auto byteAt = [&](size_t i) {
    return static_cast<float>(nibble(hex[i]) * 16 + nibble(hex[i + 1])) / 255.f;
  };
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

std::vector<Quad> layoutText(const TextRun& run, float pixelsPerUnit, GlyphCache& glyphs) {
  std::vector<Quad> quads;
  if (!(pixelsPerUnit > 0.f) || !std::isfinite(pixelsPerUnit) || !(run.size > 0.f) || !glyphs.available())
    return quads;
  const float ppu = pixelsPerUnit;
  const std::vector<StyledChar> chars = styledChars(run);
  const std::vector<Line> lines = breakLines(chars, run, ppu, glyphs);
  const TextMetrics tm = TextMetrics::of(run.font.get());
  const float lineHeight = run.size * tm.lineHeight * run.lineSpacing;
  const LineMetrics lm = glyphs.metrics(run.font.get(), static_cast<int>(std::lround(run.size * ppu)));
  const float ascender = lm.ascender / ppu, descender = lm.descender / ppu;
  const float total = lineHeight * static_cast<float>(lines.size());
  const int a = static_cast<int>(run.alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const Rect& box = run.box;
  float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + total * 0.5f : box.yMin() + total;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const float lineTop = top - lineHeight * static_cast<float>(i);
    const float baseline = lineTop - (lineHeight - (ascender + descender)) * 0.5f - ascender;
    const float left = column == 0   ? box.xMin()
                       : column == 1 ? box.center().x - line.width * 0.5f
                                     : box.xMax() - line.width;
    for (const PlacedChar& pc : line.chars) {
      const Glyph& g = *pc.glyph;
      if (!g.coverage) continue;
      Quad q;
      q.world = run.world;
      q.texture = g.coverage;
      q.tint = pc.ch->color;
      const float w = static_cast<float>(g.coverage->width()) / ppu;
      const float h = static_cast<float>(g.coverage->height()) / ppu;
      q.local = Rect(left + pc.x + static_cast<float>(g.left) / ppu,
                     baseline + static_cast<float>(g.top) / ppu - h, w, h);
      quads.push_back(std::move(q));
    }
  }
  return quads;
}

}  // namespace engine::render
