// The peer of TextCanvasOf40Lines: cairo drawing the same 40 lines (same font file, size, colours and
// places) on a 1080 x 1920 image surface it clears first, as our camera clears its frame.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kWidth = 1080, kHeight = 1920;

struct CairoCanvas {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* fontFace = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  bool open() {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) return false;
    fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cr = cairo_create(surface);
    cairo_set_font_face(cr, fontFace);
    cairo_set_font_size(cr, 36.0);
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  }
  ~CairoCanvas() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    if (fontFace) cairo_font_face_destroy(fontFace);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // One line as our text draws it: white, a yellow "Bonus", white again, each run after the last.
  void line(int row) {
    const double baseline = 96.0 + 48.0 * row;
    cairo_move_to(cr, 20.0, baseline);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    const std::string head = "Level " + std::to_string(row + 1) + " 金币 x" + std::to_string(row * 250) + " ";
    cairo_show_text(cr, head.c_str());
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.0);
    cairo_show_text(cr, "Bonus");
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_show_text(cr, " 关卡完成");
  }

  void frame() {
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_paint(cr);
    for (int row = 0; row < 40; ++row) line(row);
    cairo_surface_flush(surface);
  }
};

void TextCanvasOf40LinesByCairo(benchmark::State& state) {
  CairoCanvas canvas;
  if (!canvas.open()) {
    state.SkipWithError("cairo could not open the font");
    return;
  }
  canvas.frame();  // glyphs cached, as our bench's first frame caches them
  for (auto _ : state) {
    canvas.frame();
    benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas.surface));
  }
}
BENCHMARK(TextCanvasOf40LinesByCairo)->Unit(benchmark::kMillisecond);

}  // namespace
