#include <algorithm>

#include "engine/SpriteRenderer.h"
#include "engine/render/SceneText.h"
#include "engine/scene/Transform.h"

namespace engine {

void RendererBase::setSharedMaterial(std::shared_ptr<Material> m) {
  sharedMaterial_ = std::move(m);
  ownsMaterial_ = false;
}

Material& RendererBase::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                      : std::make_shared<Material>(Shader::find("Sprites/Default"));
    ownsMaterial_ = true;
  }
  return *sharedMaterial_;
}

Bounds RendererBase::bounds() const {
  return Bounds(transform().position(), Vector3::zero());
}

void RendererBase::Bind(Binder<RendererBase>& b) {
  b.field("enabled", &RendererBase::enabled_)
      .field("sortingOrder", &RendererBase::sortingOrder_)
      .field("sortingLayerName", &RendererBase::sortingLayerName_)
      .field("material", &RendererBase::sharedMaterial_);
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return RendererBase::bounds();
  Vector2 extent = drawMode == SpriteDrawMode::Simple ? sprite->worldSize() : size;
  Vector2 pivot = sprite->pivot();
  Vector3 corners[4] = {
      {-pivot.x * extent.x, -pivot.y * extent.y, 0.f},
      {(1.f - pivot.x) * extent.x, -pivot.y * extent.y, 0.f},
      {-pivot.x * extent.x, (1.f - pivot.y) * extent.y, 0.f},
      {(1.f - pivot.x) * extent.x, (1.f - pivot.y) * extent.y, 0.f},
  };
  Vector3 lo = transform().transformPoint(corners[0]);
  Vector3 hi = lo;
  for (const Vector3& c : corners) {
    Vector3 w = transform().transformPoint(c);
    lo = Vector3(std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z));
    hi = Vector3(std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z));
  }
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

void SpriteRenderer::Bind(Binder<SpriteRenderer>& b) {
  b.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("drawMode", &SpriteRenderer::drawMode)
      .field("size", &SpriteRenderer::size);
}

void TrailRenderer::Bind(Binder<TrailRenderer>& b) {
  b.field("time", &TrailRenderer::time).field("emitting", &TrailRenderer::emitting);
}

void SceneText::Bind(Binder<SceneText>& b) {
  b.field("text", &SceneText::text)
      .field("color", &SceneText::color)
      .field("fontSize", &SceneText::fontSize)
      .field("anchor", &SceneText::anchor)
      .field("font", &SceneText::font);
}

}  // namespace engine
