#pragma once
// Glyphs through FreeType: each font asset maps to a chain of font files (its own file first, then the
// system fonts that cover Latin, CJK and Thai), and a code point comes from the first file that has it.
// Rendered glyphs are kept as small coverage textures per pixel size. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/asset/Font.h"
#include "engine/asset/Texture2D.h"
#include "engine/render/CoverageMask.h"

namespace engine::render {

struct Glyph {
  std::shared_ptr<Texture2D> coverage;       // white with the coverage as alpha; null for blank glyphs
  std::shared_ptr<const CoverageMask> mask;  // the same alpha, one byte a texel
  int left = 0;                              // pixels from the pen to the bitmap's left edge
  int top = 0;                               // pixels from the baseline up to the bitmap's top row
  float advance = 0.f;                       // pixels
};

// One glyph of a shaped run: what to draw, how far the pen moves and where the glyph sits from the pen
// (pixels, y up), and the index of the run's code point it came from.
struct ShapedGlyph {
  const Glyph* glyph = nullptr;
  float advance = 0.f;
  float xOffset = 0.f;
  float yOffset = 0.f;
  size_t cluster = 0;
};

struct LineMetrics {
  float ascender = 0.f;   // pixels above the baseline
  float descender = 0.f;  // pixels below it (positive)
};

class GlyphCache {
 public:
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The system font files tried after a font's own, in order.
  static const std::vector<std::string>& fallbackFiles();

  // False when FreeType or every font file is missing: text is then not drawn.
  bool available();
  const Glyph& glyph(const Font* font, char32_t cp, int pixelSize, bool bold);
  LineMetrics metrics(const Font* font, int pixelSize);
  // A run of one complex script (Thai) shaped by HarfBuzz with the face that has its first code point, so
  // combining marks stack over and under their base. Empty without HarfBuzz or a font.
  std::vector<ShapedGlyph> shape(const Font* font, std::u32string_view run, int pixelSize, bool bold);

 private:
  struct Face;
  const std::vector<Face*>& chainFor(const Font* font);
  Face* open(const std::string& path);
  Face* faceFor(const Font* font, char32_t cp, unsigned& index);
  const Glyph& glyphAt(Face* face, unsigned index, int pixelSize, bool bold);

  void* library_ = nullptr;
  bool triedLibrary_ = false;
  std::map<std::string, std::unique_ptr<Face>> faces_;  // by path; null when it does not open
  std::map<std::string, std::vector<Face*>> chains_;    // by the font's file ("" for none)
  std::map<std::tuple<const Face*, unsigned, int, bool>, Glyph> glyphs_;
};

}  // namespace engine::render
