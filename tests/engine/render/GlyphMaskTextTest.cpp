// Real glyphs (Latin, CJK, Thai, bold and coloured) laid out as the renderer lays them out and placed on
// whole pixels, drawn from their one-byte coverage and again from their white textures alone at the same
// placements: untinted text gives the same bytes; tinted text over opaque pixels stays within one level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Font.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TextLayout.h"

namespace quarnfell_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::render::Frame;
using engine::render::Quad;

Frame backdrop(int w, int h) {
  Frame f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.at(x, y) = (x / 5 + y / 7) % 9 == 0
                       ? Color32(200, 100, 50, 120)  // a few half-seen pixels
                       : Color32(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 3), 90, 255);
  return f;
}

// The glyphs placed as the renderer places them, then drawn from their coverage or, at the same
// placements, from their white textures.
Frame drawn(const std::vector<Quad>& glyphs, const std::vector<Quad>& textures, bool fromTextures,
            float originX, float originY, float ppu, bool wide) {
  engine::render::allowWideLanes(wide);
  Frame frame = backdrop(320, 120);
  engine::render::Affine2 place;
  place.origin = {originX, originY};
  place.ex = {ppu, 0.f};
  place.ey = {0.f, -ppu};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    auto p = engine::render::placeQuad(glyphs[i], place, RectInt(0, 0, frame.width, frame.height));
    if (!p) continue;
    EXPECT_TRUE(p->wholePixels) << "glyph " << i << " left at part pixels";
    if (fromTextures) p->quad = &textures[i];
    engine::render::drawQuad(frame, *p, 0, frame.height);
  }
  engine::render::allowWideLanes(true);
  return frame;
}

// Channels apart by more than `allowed`, or alpha apart at all.
int differingPixels(const Frame& a, const Frame& b, int allowed) {
  int differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const Color32 p = a.pixels[i], q = b.pixels[i];
    if (std::abs(p.r - q.r) > allowed || std::abs(p.g - q.g) > allowed || std::abs(p.b - q.b) > allowed ||
        p.a != q.a)
      ++differing;
  }
  return differing;
}

struct TextCase {
  const char* name;
  Color color;
  std::string text;
  int allowed;  // levels a channel may move by
};

TEST(GlyphMaskTextTest, CoverageDrawsWhatTheWhiteTexturesDraw) {
  engine::render::GlyphCache glyphs;
  if (!glyphs.available()) GTEST_SKIP() << "no font files";
  const std::vector<TextCase> cases = {
      {"tinted", Color{0.95f, 0.8f, 0.3f, 0.9f},
       "Level 12 金币 x250 <color=#ffffffff>Bonus</color> <b>关卡</b>\nสวัสดี ครับ <color=#40c0ff80>ok</color>",
       1},
      {"white", Color::white(), "Level 12 金币 x250 Bonus <b>关卡</b>\nสวัสดี ครับ ok", 0},
  };
  for (const TextCase& c : cases) {
    engine::render::TextRun run;
    run.font = std::make_shared<engine::Font>("Fonts/Alibaba");
    run.font->ttf = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    run.size = 22.f;
    run.color = c.color;
    run.box = engine::Rect(0.f, -100.f, 300.f, 100.f);
    run.text = c.text;
    const float ppu = 1.f;
    const std::vector<Quad> quads = engine::render::layoutText(run, ppu, glyphs);
    ASSERT_GT(quads.size(), 20u);
    std::vector<Quad> textures = quads;
    for (Quad& q : textures) {
      ASSERT_TRUE(q.mask) << "a glyph without its coverage";
      q.mask = nullptr;
    }
    // Whole and part pixels in both directions.
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{10.f, 5.f}, {10.37f, 4.71f}, {9.5f, 5.f}}) {
      for (const bool wide : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << x << "," << y << (wide ? " wide" : " narrow"));
        const Frame fromMasks = drawn(quads, textures, false, x, y, ppu, wide),
                    fromTextures = drawn(quads, textures, true, x, y, ppu, wide);
        EXPECT_EQ(differingPixels(fromMasks, fromTextures, c.allowed), 0);
        EXPECT_GT(differingPixels(fromMasks, backdrop(320, 120), 0), 0);
      }
    }
  }
}

}  // namespace
}  // namespace quarnfell_test
