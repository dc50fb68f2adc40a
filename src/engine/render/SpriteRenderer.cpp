/*
 * Places a sprite in the world, both as a box around it and as the quads to draw. Both paths size
 * the rectangle the same way, from the sprite in Simple mode and from the size field otherwise,
 * and offset it by the pivot; change them together or the box stops matching the picture. Quads
 * are built in local space, and the transform's matrix is attached to each.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/MaterialLook.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return RendererBase::bounds();
  // The pivot is a fraction of the extent: pivot 0.5, 0.5 with extent 2 by 1 spans -1 to 1 and
  // -0.5 to 0.5.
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
  // Rotation can make a different corner the extreme on each axis, so all four are transformed
  // before taking the minimum and maximum.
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

}  // namespace engine

namespace engine {

void SpriteRenderer::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  if (!sprite || !sprite->texture()) return;
  const Vector2 extent = drawMode == SpriteDrawMode::Simple ? sprite->worldSize() : size;
  const Vector2 pivot = sprite->pivot();
  render::SpriteMeshInput in;
  in.sprite = sprite.get();
  in.rect = Rect(-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y);
  // At 100 pixels per unit a 16-pixel border takes 0.16 local units.
  in.unitsPerPixel = 1.f / sprite->pixelsPerUnit();
  in.flipX = flipX;
  in.flipY = flipY;
  std::vector<render::Quad> quads = drawMode == SpriteDrawMode::Sliced  ? render::slicedQuads(in)
                                    : drawMode == SpriteDrawMode::Tiled ? render::tiledQuads(in)
                                                                        : render::simpleQuads(in);
  render::applyLook(render::materialLook(sharedMaterial().get(), &propertyBlock()), quads, in.rect);
  Color tint = color;
  // The view's alpha fades a copy, leaving the component's own colour unchanged.
  tint.a *= view.alpha;
  for (render::Quad& q : quads) {
    q.world = transform().localToWorldMatrix();
    q.tint = tint;
    add(out, view, std::move(q));
  }
}

}  // namespace engine
