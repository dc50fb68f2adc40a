// A run's glyph quads come from the last frame's layout only while nothing the layout reads has changed:
// whatever changed, the quads are the ones a fresh layout gives.
#include "engine/render/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/TextLayout.h"

namespace {

using engine::Matrix4x4;
using engine::Rect;
using engine::Vector3;
using engine::render::Quad;
using engine::render::TextLayoutCache;
using engine::render::TextRun;

// The text mixes Latin letters, Chinese characters and a colour tag, so the quads differ in glyph
// and tint. Each call creates its own Font object, so two runs share a font only if a test assigns
// it.
TextRun MakeRun() {
  TextRun run;
  run.text = "Level 3 金币 <color=#ffcc00>x250</color>";
  run.font = std::make_shared<engine::Font>("Fonts/Test");
  run.size = 30.f;
  run.box = Rect(-300.f, -40.f, 600.f, 80.f);
  run.alignment = engine::TextAnchor::MiddleCenter;
  return run;
}

void ExpectSameQuads(const std::vector<Quad>& got, const std::vector<Quad>& want) {
  // A size mismatch leaves this helper at once, which keeps the loop from indexing past the
  // shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].world, want[i].world);
    EXPECT_EQ(got[i].local, want[i].local);
    EXPECT_EQ(got[i].texture, want[i].texture);
    EXPECT_EQ(got[i].mask, want[i].mask);
    EXPECT_EQ(got[i].tint, want[i].tint);
  }
}

TEST(TextLayoutCacheTest, AChangedRunIsLaidOutAgainAndAnUnchangedOneIsNot) {
  engine::render::GlyphCache glyphs;
  if (!glyphs.available()) GTEST_SKIP() << "no font files";
  struct Case {
    const char* change;
    std::function<void(TextRun&, float&)> apply;
    bool laidOutAgain;
  };
  const std::vector<Case> cases = {
      {"nothing", [](TextRun&, float&) {}, false},
      {"moved", [](TextRun& r, float&) { r.world = Matrix4x4::translate(Vector3(3.f, -2.f, 0.f)); }, false},
      {"text", [](TextRun& r, float&) { r.text = "Level 4"; }, true},
      {"size", [](TextRun& r, float&) { r.size = 31.f; }, true},
      {"colour", [](TextRun& r, float&) { r.color = engine::Color(1.f, 0.f, 0.f, 1.f); }, true},
      {"box", [](TextRun& r, float&) { r.box = Rect(-100.f, -40.f, 200.f, 80.f); }, true},
      {"alignment", [](TextRun& r, float&) { r.alignment = engine::TextAnchor::UpperLeft; }, true},
      {"rich text off", [](TextRun& r, float&) { r.richText = false; }, true},
      {"line spacing", [](TextRun& r, float&) { r.lineSpacing = 2.f; }, true},
      {"best fit", [](TextRun& r, float&) { r.bestFitMin = 10, r.bestFitMax = 20; }, true},
      {"another font asset",
       [](TextRun& r, float&) { r.font = std::make_shared<engine::Font>("Fonts/Test"); }, true},
      {"the font asset's line height", [](TextRun& r, float&) { r.font->lineHeight = 2.f; }, true},
      {"the font asset's file", [](TextRun& r, float&) { r.font->ttf = "/nowhere/missing.ttf"; }, true},
      {"pixels per unit", [](TextRun&, float& ppu) { ppu = 2.f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A new cache for each case starts the count at zero: the first request makes it 1, and the
    // second makes it 2 only if the change forces a layout.
    TextLayoutCache cache;
    TextRun run = MakeRun();
    float ppu = 1.f;
    // Without any quads the comparison below would pass on two empty lists.
    ASSERT_FALSE(cache.quadsFor(run, ppu, glyphs).empty());
    // Ending the frame turns the stored layout into the last frame's, which is what the second
    // request may reuse.
    cache.endFrame();
    c.apply(run, ppu);
    const std::vector<Quad>& quads = cache.quadsFor(run, ppu, glyphs);
    EXPECT_EQ(cache.layoutCount(), c.laidOutAgain ? 2u : 1u);
    // The reference comes from layoutText, which is given no cache, so stale quads show up even
    // when the count is right.
    ExpectSameQuads(quads, engine::render::layoutText(run, ppu, glyphs));
  }
}

TEST(TextLayoutCacheTest, TheSameRunAtTwoPlacesInOneFrameKeepsBoth) {
  engine::render::GlyphCache glyphs;
  if (!glyphs.available()) GTEST_SKIP() << "no font files";
  TextLayoutCache cache;
  TextRun here = MakeRun(), there = MakeRun();
  // With the font shared, the two runs differ in their world matrix alone, so they compete for the
  // same cached layout.
  there.font = here.font;
  there.world = Matrix4x4::translate(Vector3(0.f, 100.f, 0.f));
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // This reference is still read after the second request, so serving the other run must neither
    // move nor overwrite these quads within the frame.
    const std::vector<Quad>& first = cache.quadsFor(here, 1.f, glyphs);
    const std::vector<Quad>& second = cache.quadsFor(there, 1.f, glyphs);
    ExpectSameQuads(first, engine::render::layoutText(here, 1.f, glyphs));
    ExpectSameQuads(second, engine::render::layoutText(there, 1.f, glyphs));
    cache.endFrame();
  }
  // Both runs are laid out in the first frame and reused in the next two. Sharing one layout would
  // give 1, and laying out anew each frame would give 6.
  EXPECT_EQ(cache.layoutCount(), 2u);
}

TEST(TextLayoutCacheTest, ARunNotDrawnForAFrameIsLetGo) {
  engine::render::GlyphCache glyphs;
  if (!glyphs.available()) GTEST_SKIP() << "no font files";
  TextLayoutCache cache;
  TextRun kept = MakeRun(), dropped = MakeRun();
  dropped.text = "only once";
  cache.quadsFor(kept, 1.f, glyphs);
  cache.quadsFor(dropped, 1.f, glyphs);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 2u);
  // In this second frame only one run is asked for, so ending the frame drops the other and the
  // size falls from 2 to 1.
  cache.quadsFor(kept, 1.f, glyphs);
  cache.endFrame();
  EXPECT_EQ(cache.size(), 1u);
  cache.quadsFor(dropped, 1.f, glyphs);
  // Two layouts came from the first frame and none from the second; the dropped run needs a third
  // because its entry is gone.
  EXPECT_EQ(cache.layoutCount(), 3u);
}

}  // namespace
