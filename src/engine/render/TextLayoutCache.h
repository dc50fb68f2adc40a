#pragma once
// The glyph quads of the text runs drawn lately, kept while a run stays the same: most text on a screen is
// the same from frame to frame, and laying it out again (tags, shaping, line breaks, a quad per glyph)
// costs about as much as drawing it. A run that only moved keeps its layout and takes its new matrix. A
// run's layout is dropped at the end of the first frame that did not draw it. Main thread only, as the
// glyph cache it lays out with.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/GlyphCache.h"

namespace engine::render {

class TextLayoutCache {
 public:
  // The run's glyph quads at `pixelsPerUnit` and the run's own matrix, as layoutText gives them. The
  // reference holds until the next endFrame.
  const std::vector<Quad>& quadsFor(const TextRun& run, float pixelsPerUnit, GlyphCache& glyphs);
  // Drops the layouts no quadsFor asked for since the last call.
  void endFrame();

  size_t size() const { return entries_.size(); }
  // How many runs were laid out afresh, for tests.
  size_t layoutCount() const { return layouts_; }

 private:
  // What a layout reads, besides the glyph cache: the run but its matrix, and the font asset's fields.
  struct Key {
    TextRun run;
    std::string ttf;
    float asciiAdvance = 0.f, cjkAdvance = 0.f, lineHeight = 0.f;
    float pixelsPerUnit = 0.f;
  };
  struct Entry {
    Key key;
    std::vector<Quad> quads;
    bool used = false;
  };
  static Key keyOf(const TextRun& run, float pixelsPerUnit);
  static size_t hashOf(const Key& key);
  static bool sameLayout(const Key& a, const Key& b);

  std::unordered_multimap<size_t, Entry> entries_;
  size_t layouts_ = 0;
};

}  // namespace engine::render
