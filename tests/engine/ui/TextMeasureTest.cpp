// Headless text measurement: advances, lines, wrapping and rich-text tags.
#include "engine/ui/TextMeasure.h"

#include <gtest/gtest.h>

#include <limits>

#include "UiFixture.h"
#include "engine/asset/Font.h"
#include "engine/ui/Text.h"

namespace quarnfell_test {
namespace {

using engine::measureText;
using engine::TextMeasureRequest;

struct MeasureCase {
  const char* label;
  const char* text;
  // A width limit in units of the font size as well; a negative value means no wrapping.
  float wrap;
  bool rich;
  float widthEm;  // in units of the font size
  int lines;
};

class TextMeasureTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(TextMeasureTest, WidthAndLines) {
  const MeasureCase& c = GetParam();
  TextMeasureRequest request;
  request.text = c.text;
  request.fontSize = 20.f;
  // The no-wrap marker is handed on as a plain -1 and not scaled. A wrap of 2 becomes 40, too
  // narrow for "ab cd" at 5 * 0.55 * 20 = 55, so it breaks; a wrap of 3 becomes 60 and it fits.
  request.wrapWidth = c.wrap < 0.f ? -1.f : c.wrap * 20.f;
  request.richText = c.rich;
  engine::TextExtent e = measureText(request);
  // The width is that of the widest line, so "ab\nabcd" gives 4 * 0.55 * 20 = 44. A space at which
  // a line breaks is not counted: "ab cd" wrapped gives 22 for "ab".
  EXPECT_NEAR(e.width, c.widthEm * 20.f, 1e-3f) << c.label;
  EXPECT_EQ(e.lines, c.lines) << c.label;
  // No lines means no height, so the empty text expects 0. The size tag in the tags case leaves
  // the height at one line of the request's font size, 23.
  EXPECT_NEAR(e.height, static_cast<float>(c.lines) * 1.15f * 20.f, 1e-3f) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeasureTest,
    ::testing::Values(MeasureCase{"empty", "", -1.f, true, 0.f, 0},
                      MeasureCase{"ascii", "Hello", -1.f, true, 5 * 0.55f, 1},
                      MeasureCase{"cjk is a full em", "\xE4\xBD\xA0\xE5\xA5\xBD", -1.f, true, 2.f, 1},
                      MeasureCase{"kana and latin", "a\xE3\x81\x82", -1.f, true, 1.55f, 1},
                      MeasureCase{"newline", "ab\nabcd", -1.f, true, 4 * 0.55f, 2},
                      MeasureCase{"wraps at the space", "ab cd", 2.f, true, 2 * 0.55f, 2},
                      MeasureCase{"fits on one line", "ab cd", 3.f, true, 5 * 0.55f, 1},
                      MeasureCase{"a long word stays whole", "abcdefgh", 2.f, true, 8 * 0.55f, 1},
                      MeasureCase{"wraps between cjk", "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", 2.f, true, 2.f,
                                  2},
                      MeasureCase{"tags take no room", "<b>ab</b><color=#ff0000>c</color><size=40>d</size>",
                                  -1.f, true, 4 * 0.55f, 1},
                      MeasureCase{"tags measured without rich text", "<b>a</b>", -1.f, false, 8 * 0.55f, 1},
                      MeasureCase{"not a tag", "a<bc", -1.f, true, 4 * 0.55f, 1},
                      MeasureCase{"a broken byte counts once", "a\xFFz", -1.f, true, 3 * 0.55f, 1}));

TEST(TextMetricsTest, AFontsMetricsAndTheLineSpacingApply) {
  engine::Font font;
  font.asciiAdvance = 0.5f;
  font.lineHeight = 2.f;
  TextMeasureRequest request;
  request.text = "abcd\nab";
  request.fontSize = 10.f;
  request.lineSpacing = 1.5f;
  request.metrics = engine::TextMetrics::of(&font);
  engine::TextExtent e = measureText(request);
  // The longer line counts: 4 characters * 0.5 * 10 = 20.
  EXPECT_FLOAT_EQ(e.width, 20.f);
  EXPECT_FLOAT_EQ(e.height, 2 * 2.f * 10.f * 1.5f);
  EXPECT_EQ(engine::TextMetrics::of(nullptr).asciiAdvance, engine::Font().asciiAdvance)
      << "a font without its own metrics measures like no font";
}

class TextPreferredTest : public UiFixture {};

TEST_F(TextPreferredTest, PreferredHeightWrapsAtTheRectsWidth) {
  // The rect is 23 wide: "ab" needs 22, and the spare unit keeps rounding from deciding the wrap.
  // "ab cd" needs 55, so each word takes its own line.
  auto* text = makeRect("Label", canvas, {}, {2 * 0.55f * 20.f + 1.f, 10.f})->addComponent<engine::Text>();
  text->setFontSize(20);
  text->setText("ab cd ef");
  // The preferred width ignores the rect and measures the text unwrapped, 88 for eight characters.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 8 * 0.55f * 20.f);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 3 * 1.15f * 20.f);
  // With overflow the rect's width no longer limits the text, so the height falls from three lines
  // to one.
  text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 1.15f * 20.f);
}

}  // namespace
}  // namespace quarnfell_test
