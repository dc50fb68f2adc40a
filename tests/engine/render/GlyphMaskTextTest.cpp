// Real glyphs (Latin, CJK, Thai, bold and coloured) laid out as the renderer lays them out, drawn from
// their one-byte coverage and again from their white textures alone: the frames must match byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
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

Frame drawn(const std::vector<Quad>& quads, float originX, float originY, float ppu, bool wide) {
  engine::render::allowWideLanes(wide);
  Frame frame = backdrop(320, 120);
  engine::render::Affine2 place;
  place.origin = {originX, originY};
  place.ex = {ppu, 0.f};
  place.ey = {0.f, -ppu};
  for (const Quad& q : quads)
    if (auto p = engine::render::placeQuad(q, place, RectInt(0, 0, frame.width, frame.height)))
      engine::render::drawQuad(frame, *p, 0, frame.height);
  engine::render::allowWideLanes(true);
  return frame;
}

TEST(GlyphMaskTextTest, CoverageDrawsTheSameBytesAsTheWhiteTextures) {
  engine::render::GlyphCache glyphs;
  if (!glyphs.available()) GTEST_SKIP() << "no font files";
  engine::render::TextRun run;
  run.font = std::make_shared<engine::Font>("Fonts/Alibaba");
  run.font->ttf = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  run.size = 22.f;
  run.color = Color{0.95f, 0.8f, 0.3f, 0.9f};
  run.box = engine::Rect(0.f, -100.f, 300.f, 100.f);
  run.text =
      "Level 12 金币 x250 <color=#ffffffff>Bonus</color> <b>关卡</b>\nสวัสดี ครับ <color=#40c0ff80>ok</color>";
  const float ppu = 1.f;
  const std::vector<Quad> quads = engine::render::layoutText(run, ppu, glyphs);
  ASSERT_GT(quads.size(), 20u);
  std::vector<Quad> textures = quads;
  for (Quad& q : textures) {
    ASSERT_TRUE(q.mask) << "a glyph without its coverage";
    q.mask = nullptr;
  }
  // Whole and part pixels in both directions.
  for (const auto& [x, y] : std::vector<std::pair<float, float>>{{10.f, 5.f}, {10.37f, 4.71f}, {9.5f, 5.f}}) {
    for (const bool wide : {true, false}) {
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y << (wide ? " wide" : " narrow"));
      const Frame fromMasks = drawn(quads, x, y, ppu, wide), fromTextures = drawn(textures, x, y, ppu, wide);
      EXPECT_EQ(std::memcmp(fromMasks.pixels.data(), fromTextures.pixels.data(),
                            fromMasks.pixels.size() * sizeof(Color32)),
                0);
      const Frame empty = backdrop(320, 120);
      EXPECT_NE(
          std::memcmp(fromMasks.pixels.data(), empty.pixels.data(), empty.pixels.size() * sizeof(Color32)),
          0);
    }
  }
}

}  // namespace
}  // namespace quarnfell_test
