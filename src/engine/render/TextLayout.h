#pragma once
// Lays a text run out into glyph quads in the run's own space: lines broken at "\n" and, when wrapping,
// before a word or a CJK character that would pass the box; aligned in the box; rich-text tags applied
// (colour, size, bold), never printed.
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/GlyphCache.h"

namespace engine::render {

// `pixelsPerUnit`: frame pixels one local unit of the run takes, so glyphs are rendered at their size on
// screen.
std::vector<Quad> layoutText(const TextRun& run, float pixelsPerUnit, GlyphCache& glyphs);

// Where layoutText puts the run's lines (best fit applied), in the run's local units: one rectangle per
// line, as wide as its pen advances and one line height tall, aligned in the box. Empty when nothing is
// drawn (no font, no size).
struct TextLines {
  float size = 0.f;  // the size drawn
  float lineHeight = 0.f;
  std::vector<Rect> lines;
};
TextLines layoutLines(const TextRun& run, float pixelsPerUnit, GlyphCache& glyphs);

// A rich-text colour value: "#rgb", "#rrggbb", "#rrggbbaa" or a colour name; nothing when not one.
std::optional<Color> parseTagColor(std::string_view value);

}  // namespace engine::render
