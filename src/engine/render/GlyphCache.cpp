/*
 * Finds, shapes and rasterizes glyphs, keeping whatever it opens or renders until the cache is
 * destroyed. A request passes available(), which starts FreeType, then picks a face from the
 * font's chain and ends in glyphAt, which renders on a miss. Faces are shared between fonts and
 * sizes, so each use sets the pixel size first. The maps never drop entries while the cache lives,
 * which keeps the returned references and the glyph pointers in shaped runs valid.
 */
#include "engine/render/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::render {

// One open font file with its HarfBuzz font and the pixel size last set on it. The shaper refers
// to the FreeType face, so it is released first.
struct GlyphCache::Face {
  FT_Face face = nullptr;
  hb_font_t* shaper = nullptr;  // made on the first shaped run
  int sizeSet = 0;
  ~Face() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
  }
  void setSize(int px) {
    if (sizeSet == px) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    // HarfBuzz keeps scale values taken from the face; without this call a later run would be
    // shaped with the previous size's.
    if (shaper) hb_ft_font_changed(shaper);
    sizeSet = px;
  }
  hb_font_t* hbFont() {
    if (!shaper) shaper = hb_ft_font_create_referenced(face);
    return shaper;
  }
};

namespace {
// Glyph sizes past this are drawn scaled up: a huge size must not make huge bitmaps.
constexpr int kMaxPixelSize = 512;
// Zero and negative sizes become 1, and 2000 becomes 512.
int clampSize(int px) {
  return std::clamp(px, 1, kMaxPixelSize);
}
}  // namespace

GlyphCache::GlyphCache() = default;

GlyphCache::~GlyphCache() {
  // Glyph keys and chains hold raw Face pointers, so they go before the faces. The faces must
  // close before the library, because FT_Done_FreeType destroys any still open and closing them
  // afterwards would touch freed memory.
  glyphs_.clear();
  chains_.clear();
  faces_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

const std::vector<std::string>& GlyphCache::fallbackFiles() {
  static const std::vector<std::string> files = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/opentype/tlwg/Loma-Bold.otf",
  };
  return files;
}

// FreeType is started once, and a failure is logged once. Without the library the chain is not
// asked for, so no empty chain gets cached on that account.
bool GlyphCache::available() {
  if (!triedLibrary_) {
    triedLibrary_ = true;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0)
      library_ = lib;
    else
      Log::error("FreeType did not start: text is not drawn", "engine");
  }
  return library_ && !chainFor(nullptr).empty();
}

GlyphCache::Face* GlyphCache::open(const std::string& path) {
  auto found = faces_.find(path);
  if (found != faces_.end()) return found->second.get();
  std::unique_ptr<Face> face;
  std::error_code ec;
  if (library_ && std::filesystem::is_regular_file(path, ec)) {
    FT_Face f = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &f) == 0) {
      face = std::make_unique<Face>();
      face->face = f;
    } else {
      Log::warning("font file does not load: " + path, "engine");
    }
  }
  Face* raw = face.get();
  // Failures are stored as null too, so a missing or broken file is tried, and warned about, only
  // once.
  faces_.emplace(path, std::move(face));
  return raw;
}

// Chains are keyed by the font's file, so fonts naming the same file share one, and a null font
// shares with a font that has no file.
const std::vector<GlyphCache::Face*>& GlyphCache::chainFor(const Font* font) {
  const std::string own = font ? font->ttf : std::string();
  auto found = chains_.find(own);
  if (found != chains_.end()) return found->second;
  std::vector<Face*> chain;
  if (!own.empty())
    if (Face* f = open(own)) chain.push_back(f);
  // A font whose own file is also a fallback is not listed twice.
  for (const std::string& path : fallbackFiles())
    if (Face* f = open(path); f && std::find(chain.begin(), chain.end(), f) == chain.end())
      chain.push_back(f);
  if (chain.empty()) Log::warning("no font file found: text is not drawn", "engine");
  return chains_.emplace(own, std::move(chain)).first->second;
}

GlyphCache::Face* GlyphCache::faceFor(const Font* font, char32_t cp, unsigned& index) {
  const auto& chain = chainFor(font);
  for (Face* f : chain) {
    index = FT_Get_Char_Index(f->face, cp);
    if (index != 0) return f;
  }
  index = 0;  // the first file's missing-glyph box
  return chain.empty() ? nullptr : chain.front();
}

LineMetrics GlyphCache::metrics(const Font* font, int pixelSize) {
  LineMetrics m;
  if (!available()) return m;
  // Every chain includes the fallbacks that open, and available() has just found at least one, so
  // there is a front.
  Face* f = chainFor(font).front();
  const int px = clampSize(pixelSize);
  f->setSize(px);
  // FreeType measures in 1/64 pixel: 1216 becomes 19. Its descender is normally negative, hence
  // the sign change: -320 becomes 5.
  m.ascender = static_cast<float>(f->face->size->metrics.ascender) / 64.f;
  m.descender = -static_cast<float>(f->face->size->metrics.descender) / 64.f;
  return m;
}

const Glyph& GlyphCache::glyph(const Font* font, char32_t cp, int pixelSize, bool bold) {
  static const Glyph kNone;
  if (!available()) return kNone;
  unsigned index = 0;
  Face* f = faceFor(font, cp, index);
  if (!f) return kNone;
  return glyphAt(f, index, pixelSize, bold);
}

std::vector<ShapedGlyph> GlyphCache::shape(const Font* font, std::u32string_view run, int pixelSize,
                                           bool bold) {
  std::vector<ShapedGlyph> out;
  if (run.empty() || !available()) return out;
  unsigned index = 0;
  // The whole run uses this one face; a later code point it lacks is not looked up in the rest of
  // the chain.
  Face* f = faceFor(font, run.front(), index);
  if (!f) return out;
  const int px = clampSize(pixelSize);
  f->setSize(px);
  hb_font_t* hb = f->hbFont();
  hb_buffer_t* buffer = hb_buffer_create();
  // Clusters are the code points' indices in the run.
  static_assert(sizeof(char32_t) == sizeof(uint32_t));
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                      static_cast<int>(run.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  // The indices are copied out because the buffer that owns them is destroyed before the glyphs
  // are rendered.
  std::vector<unsigned> indices(count);
  for (unsigned i = 0; i < count; ++i) {
    indices[i] = info[i].codepoint;  // a glyph index once shaped
    ShapedGlyph g;
    g.advance = static_cast<float>(pos[i].x_advance) / 64.f;
    g.xOffset = static_cast<float>(pos[i].x_offset) / 64.f;
    g.yOffset = static_cast<float>(pos[i].y_offset) / 64.f;
    g.cluster = info[i].cluster;
    out.push_back(g);
  }
  hb_buffer_destroy(buffer);
  // Rendering a glyph may change the face's size, so glyphs come after the positions are read.
  for (unsigned i = 0; i < count; ++i) out[i].glyph = &glyphAt(f, indices[i], pixelSize, bold);
  return out;
}

const Glyph& GlyphCache::glyphAt(Face* f, unsigned index, int pixelSize, bool bold) {
  const int px = clampSize(pixelSize);
  // The key holds the clamped size, so requests for 512 and 600 share one entry. A glyph that
  // fails to load or render is cached as well, blank and with no advance, and is not retried.
  auto key = std::make_tuple(static_cast<const Face*>(f), index, px, bold);
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  Glyph g;
  f->setSize(px);
  if (FT_Load_Glyph(f->face, index, FT_LOAD_DEFAULT) == 0) {
    FT_GlyphSlot slot = f->face->glyph;
    // The strength is in 1/64 pixel, so px * 4 is a sixteenth of the size: 2 pixels at size 32.
    // Bitmap glyphs have no outline to thicken.
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, px * 4);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.advance = static_cast<float>(slot->advance.x) / 64.f;
      // A space renders to an empty bitmap: it keeps its advance but gets no texture or mask.
      if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        g.coverage = std::make_shared<Texture2D>(w, h, TextureFormat::Alpha8, false);
        std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
        auto pixels = g.coverage->pixelData();
        for (int y = 0; y < h; ++y) {
          // Rows are pitch bytes apart, which need not equal the width.
          const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
          const size_t at =
              static_cast<size_t>(h - 1 - y) * w;  // texture row 0 is the bottom, the bitmap's the top
          for (int x = 0; x < w; ++x) {
            pixels[at + x] = Color32(255, 255, 255, row[x]);
            alpha[at + x] = row[x];
          }
        }
        g.mask = std::make_shared<CoverageMask>(CoverageMask::of(w, h, alpha.data()));
      }
    }
  }
  return glyphs_.emplace(key, std::move(g)).first->second;
}

}  // namespace engine::render
