/*
 * Holds a text's settings for two readers: layout, through the LayoutSource sizes, and drawing,
 * through collect() and populateMesh(). The setters defined in Text.cpp cover values that can
 * change the measured size and mark the layout dirty; the inline ones only store, because
 * measuring does not read their fields.
 */
#pragma once
// Text on a canvas. Its preferred size is measured headless (TextMeasure.h): the preferred width is the
// widest unwrapped line, the preferred height the height at the current width, wrapped when
// horizontalOverflow is Wrap.
#include <memory>
#include <string>
#include <utility>

#include "engine/asset/Font.h"
#include "engine/render/SceneText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

// The values combine as bits: Bold 1 and Italic 2 give BoldAndItalic 3.
enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
// Not read by the measuring: the preferred height counts every line even with Truncate.
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public LayoutSource {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::shared_ptr<Font>& font() const { return font_; }
  void setFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing);
  bool supportRichText() const { return supportRichText_; }
  void setSupportRichText(bool on);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
  bool bestFit() const { return bestFit_; }
  void setBestFit(bool on) { bestFit_ = on; }
  int resizeTextMinSize() const { return resizeTextMinSize_; }
  void setResizeTextMinSize(int size) { resizeTextMinSize_ = size; }
  int resizeTextMaxSize() const { return resizeTextMaxSize_; }
  void setResizeTextMaxSize(int size) { resizeTextMaxSize_ = size; }

  // Measured with the font size, whatever bestFit says.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.f; }
  float minHeight() const override { return 0.f; }
  float flexibleWidth() const override { return -1.f; }
  float flexibleHeight() const override { return -1.f; }

  // Adds nothing for an empty text; otherwise the view's alpha is multiplied into the run's
  // colour.
  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  static void Bind(Binder<Text>& b);

 protected:
  // One quad per code point, line feeds included (TextMesh.cpp).
  void populateMesh(MeshBuilder& mesh) const override;

 private:
  // Shared by both preferred sizes; a wrap width below 0 means no wrapping.
  TextExtent measure(float wrapWidth) const;

  std::string text_;
  // May be null: measuring then falls back on the default advances and line height of TextMetrics.
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  // A factor on the font's line height: with the defaults, 14 x 1.15 x 1 gives 16.1 per line.
  float lineSpacing_ = 1.f;
  bool supportRichText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  // This and the maximum are stored unchecked; collect() sorts the two and raises them to at least
  // 1.
  int resizeTextMinSize_ = 10;
  int resizeTextMaxSize_ = 40;
};

// These tables pair each enumerator with its text, so a new enumerator needs a row here as well. A
// specialisation must be declared before the first code that would instantiate the template for
// its enum.
template <>
struct EnumNames<FontStyle> {
  static constexpr std::pair<FontStyle, std::string_view> entries[] = {
      {FontStyle::Normal, "Normal"},
      {FontStyle::Bold, "Bold"},
      {FontStyle::Italic, "Italic"},
      {FontStyle::BoldAndItalic, "BoldAndItalic"}};
};
template <>
struct EnumNames<HorizontalWrapMode> {
  static constexpr std::pair<HorizontalWrapMode, std::string_view> entries[] = {
      {HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}};
};
template <>
struct EnumNames<VerticalWrapMode> {
  static constexpr std::pair<VerticalWrapMode, std::string_view> entries[] = {
      {VerticalWrapMode::Truncate, "Truncate"}, {VerticalWrapMode::Overflow, "Overflow"}};
};

}  // namespace engine
