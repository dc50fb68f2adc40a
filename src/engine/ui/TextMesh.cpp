// The headless glyph stream of a text: one quad (six vertices) per code point, line feeds included, laid
// out with the measuring advances from the rect's top-left, so mesh effects see the stream they would see
// drawn. The renderer's font layout may place the quads differently, never change their count or order.
#include "engine/text/Utf16.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

namespace engine {

void Text::populateMesh(MeshBuilder& mesh) const {
  const TextMetrics metrics = TextMetrics::of(font_.get());
  const float size = static_cast<float>(fontSize_);
  const float lineStep = metrics.lineHeight * size * lineSpacing_;
  const Rect r = rectTransform().rect();
  Vector2 pen(r.xMin(), r.yMax() - size);
  size_t pos = 0;
  while (pos < text_.size()) {
    char32_t c = engine::text::decodeNext(text_, pos);
    float advance = c == U'\n' ? 0.f : (isCjk(c) ? metrics.cjkAdvance : metrics.asciiAdvance) * size;
    mesh.addQuad(pen, pen + Vector2(advance, size), color());
    if (c == U'\n') {
      pen = Vector2(r.xMin(), pen.y - lineStep);
    } else {
      pen.x += advance;
    }
  }
}

}  // namespace engine
