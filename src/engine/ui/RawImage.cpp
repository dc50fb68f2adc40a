/*
 * Turns the image into one textured quad for drawing, with its corners in local space and the
 * matrix alongside.
 */
#include "engine/ui/RawImage.h"
#include "engine/scene/RectTransform.h"

namespace engine {

void RawImage::Bind(Binder<RawImage>& b) {
  b.field("texture", &RawImage::texture_).field("uvRect", &RawImage::uvRect_);
}

}  // namespace engine

namespace engine {

void RawImage::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  render::Quad q;
  q.world = transform().localToWorldMatrix();
  q.local = rectTransform().rect();
  q.texture = texture_;
  q.uv = uvRect_;
  q.tint = color();
  // Fades only the quad's copy; the stored colour is unchanged.
  q.tint.a *= view.alpha;
  add(out, view, std::move(q));
}

}  // namespace engine
