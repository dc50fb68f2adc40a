// The lines the layout reports are the lines it draws: every glyph sits inside its block, each line is
// aligned as the glyphs are, and best fit reports the size it chose.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/GlyphCache.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::Rect;
using engine::render::TextRun;

// The size of 40 is also what the glyph slack and the best-fit limit below are measured against.
TextRun MakeRun(const char* text, Rect box, engine::TextAnchor alignment) {
  TextRun run;
  run.text = text;
  run.size = 40.f;
  run.box = box;
  run.alignment = alignment;
  return run;
}

TEST(TextLinesTest, TheReportedLinesHoldEveryGlyphDrawn) {
  engine::render::GlyphCache glyphs;
  ASSERT_TRUE(glyphs.available()) << "are the font packages installed?";
  struct Case {
    const char* text;
    engine::TextAnchor alignment;
  };
  const Rect box(-200.f, -100.f, 400.f, 200.f);
  // The first and third texts are too long for the 400 wide box and must wrap, while the second
  // breaks at its newline. Each uses a different alignment, so a line reported at the wrong side
  // would miss its glyphs.
  for (const Case& c : {Case{"one two three four five six seven", engine::TextAnchor::MiddleCenter},
                        Case{"left\nand below", engine::TextAnchor::UpperLeft},
                        Case{"中文的文字一行放不下的时候换行", engine::TextAnchor::LowerRight}}) {
    const TextRun run = MakeRun(c.text, box, c.alignment);
    const engine::render::TextLines laid = engine::render::layoutLines(run, 1.f, glyphs);
    ASSERT_GE(laid.lines.size(), 2u) << c.text;
    // At size 40 this allows 6 units on each side.
    const float slack = 0.15f * run.size;  // glyph bearings past the pen
    // With y pointing up, the first line gives the top of the block and the last line its bottom.
    const float top = laid.lines.front().yMax(), bottom = laid.lines.back().yMin();
    for (const engine::render::Quad& q : engine::render::layoutText(run, 1.f, glyphs)) {
      // Sideways a glyph must fit within the extent of some line; its height is checked against
      // the whole block.
      const bool inALine = std::any_of(laid.lines.begin(), laid.lines.end(), [&](const Rect& line) {
        return q.local.xMin() >= line.xMin() - slack && q.local.xMax() <= line.xMax() + slack;
      });
      EXPECT_TRUE(inALine) << c.text;
      EXPECT_LE(q.local.yMax(), top + slack) << c.text;
      EXPECT_GE(q.local.yMin(), bottom - slack) << c.text;
    }
  }
}

TEST(TextLinesTest, BestFitReportsTheSizeItDrawsAt) {
  engine::render::GlyphCache glyphs;
  ASSERT_TRUE(glyphs.available());
  TextRun run = MakeRun("a long line that cannot fit at forty", Rect(0.f, 0.f, 300.f, 40.f),
                        engine::TextAnchor::UpperLeft);
  // Without wrapping, shrinking is the one way left to fit the text into a width of 300.
  run.wrap = false;
  run.bestFitMin = 10;
  run.bestFitMax = 40;
  const engine::render::TextLines laid = engine::render::layoutLines(run, 1.f, glyphs);
  ASSERT_EQ(laid.lines.size(), 1u);
  EXPECT_LT(laid.size, 40.f);
  // The width must belong to the chosen size: a line still measured at 40 would be wider than the
  // box.
  EXPECT_LE(laid.lines.front().width, 300.f);
}

}  // namespace
