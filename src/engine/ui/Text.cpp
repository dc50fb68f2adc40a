/*
 * Keeps the state of a text, measures it for layout and turns it into a draw item. Setters of
 * values that measure() reads mark the layout dirty when the value changes; both preferred sizes
 * go through measure() and differ in the wrap width they pass. Drawing does not use those
 * measurements: collect() copies the current fields into a run each time.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>
#include "engine/scene/RectTransform.h"

namespace engine {

void Text::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  markLayoutDirty();
}

void Text::setFont(std::shared_ptr<Font> font) {
  // Compares the pointers, so advances changed inside the same Font do not mark the layout dirty
  // here.
  if (font_ == font) return;
  font_ = std::move(font);
  markLayoutDirty();
}

void Text::setFontSize(int size) {
  if (fontSize_ == size) return;
  fontSize_ = size;
  markLayoutDirty();
}

void Text::setLineSpacing(float spacing) {
  if (lineSpacing_ == spacing) return;
  lineSpacing_ = spacing;
  markLayoutDirty();
}

void Text::setSupportRichText(bool on) {
  if (supportRichText_ == on) return;
  supportRichText_ = on;
  markLayoutDirty();
}

void Text::setHorizontalOverflow(HorizontalWrapMode mode) {
  if (horizontalOverflow_ == mode) return;
  horizontalOverflow_ = mode;
  markLayoutDirty();
}

TextExtent Text::measure(float wrapWidth) const {
  TextMeasureRequest request;
  request.text = text_;
  request.fontSize = static_cast<float>(fontSize_);
  request.lineSpacing = lineSpacing_;
  request.richText = supportRichText_;
  request.wrapWidth = wrapWidth;
  request.metrics = TextMetrics::of(font_.get());
  return measureText(request);
}

float Text::preferredWidth() const {
  return measure(-1.f).width;
}

float Text::preferredHeight() const {
  // Uses the width the rect has now, so the width must be settled before the height is asked for.
  // Without Wrap, -1 leaves line feeds as the only breaks.
  float wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap ? rectTransform().rect().width : -1.f;
  return measure(wrap).height;
}

// The keys bind to the members, not the setters, so the binding itself runs neither their equality
// tests nor markLayoutDirty().
void Text::Bind(Binder<Text>& b) {
  b.field("text", &Text::text_)
      .field("font", &Text::font_)
      .field("fontSize", &Text::fontSize_)
      .field("fontStyle", &Text::fontStyle_)
      .field("alignment", &Text::alignment_)
      .field("lineSpacing", &Text::lineSpacing_)
      .field("supportRichText", &Text::supportRichText_)
      .field("horizontalOverflow", &Text::horizontalOverflow_)
      .field("verticalOverflow", &Text::verticalOverflow_)
      .field("bestFit", &Text::bestFit_)
      .field("resizeTextMinSize", &Text::resizeTextMinSize_)
      .field("resizeTextMaxSize", &Text::resizeTextMaxSize_);
}

}  // namespace engine

namespace engine {

void Text::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  if (text_.empty()) return;
  render::TextRun run;
  run.world = transform().localToWorldMatrix();
  run.text = text_;
  run.font = font_;
  run.size = static_cast<float>(fontSize_);
  if (bestFit_) {
    // The renderer picks the size with the font's own glyphs.
    run.bestFitMin = std::max(1, std::min(resizeTextMinSize_, resizeTextMaxSize_));
    // The two limits may be stored in either order: 40 and 10 still give 10 to 40, and values
    // below 1 become 1.
    run.bestFitMax = std::max(1, std::max(resizeTextMinSize_, resizeTextMaxSize_));
  }
  run.color = color();
  run.color.a *= view.alpha;
  run.box = rectTransform().rect();
  run.alignment = alignment_;
  run.richText = supportRichText_;
  run.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
  run.lineSpacing = lineSpacing_;
  add(out, view, std::move(run));
}

}  // namespace engine
