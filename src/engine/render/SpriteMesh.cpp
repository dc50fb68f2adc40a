/*
 * Cuts a sprite's rectangle into textured quads: one stretched, up to nine around its borders, a
 * grid of tiles, or one trimmed by a fill amount. The builders take texture coordinates from
 * spriteUv and pass each cell through piece, which adds the texture and the flips. Slicing and
 * tiling fall back to the single stretched quad when there is nothing to slice or tile. No state
 * is kept between calls.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Tiles are capped so a tiny sprite in a huge rectangle cannot flood the frame with quads.
constexpr int kMaxTiles = 4096;

// Flips mirror the texture, not the geometry: the coordinates start at the far edge and run
// backwards, so x 0.25 with width 0.5 becomes x 0.75 with width -0.5.
Quad piece(const SpriteMeshInput& in, Rect local, Rect uv) {
  Quad q;
  q.local = local;
  q.uv = uv;
  if (in.sprite) q.texture = in.sprite->texture();
  if (in.flipX) q.uv = Rect(q.uv.x + q.uv.width, q.uv.y, -q.uv.width, q.uv.height);
  if (in.flipY) q.uv = Rect(q.uv.x, q.uv.y + q.uv.height, q.uv.width, -q.uv.height);
  return q;
}

}  // namespace

// The sprite must have a texture, as it is dereferenced unchecked. Edges are clamped rather than
// the size: pixels 100 to 140 of a 128-wide texture keep only the 28 that exist.
Rect spriteUv(const Sprite& sprite) {
  const Texture2D& tex = *sprite.texture();
  const float w = static_cast<float>(std::max(1, tex.width()));
  const float h = static_cast<float>(std::max(1, tex.height()));
  Rect r = sprite.rect();
  const float x0 = std::clamp(r.xMin(), 0.f, w), x1 = std::clamp(r.xMax(), 0.f, w);
  const float y0 = std::clamp(r.yMin(), 0.f, h), y1 = std::clamp(r.yMax(), 0.f, h);
  return Rect(x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h);
}

std::vector<Quad> simpleQuads(const SpriteMeshInput& in) {
  return {piece(in, in.rect, in.sprite ? spriteUv(*in.sprite) : Rect(0.f, 0.f, 1.f, 1.f))};
}

std::vector<Quad> slicedQuads(const SpriteMeshInput& in) {
  if (!in.sprite) return simpleQuads(in);
  const Vector4 border = in.sprite->border();  // left, bottom, right, top in pixels
  if (border.x <= 0.f && border.y <= 0.f && border.z <= 0.f && border.w <= 0.f) return simpleQuads(in);
  const Rect uv = spriteUv(*in.sprite);
  const Rect px = in.sprite->rect();
  const Rect& r = in.rect;
  // Borders shrink evenly when the rectangle is smaller than both together.
  float left = border.x * in.unitsPerPixel, right = border.z * in.unitsPerPixel;
  // Border order is left, bottom, right, top, so w belongs to the top.
  float bottom = border.y * in.unitsPerPixel, top = border.w * in.unitsPerPixel;
  const float w = std::fabs(r.width), h = std::fabs(r.height);
  // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5, which keeps their proportion
  // and leaves no middle column.
  if (left + right > w && left + right > 0.f) {
    const float k = w / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > h && bottom + top > 0.f) {
    const float k = h / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  const float pw = px.width > 0.f ? px.width : 1.f, ph = px.height > 0.f ? px.height : 1.f;
  // Texture cuts use the unshrunk pixel borders, so a squeezed border still shows all its art.
  const float us[4] = {uv.xMin(), uv.xMin() + uv.width * border.x / pw, uv.xMax() - uv.width * border.z / pw,
                       uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * border.y / ph,
                       uv.yMax() - uv.height * border.w / ph, uv.yMax()};
  std::vector<Quad> out;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !in.fillCenter) continue;
      // Columns or rows with no extent, such as a missing border, give no quad.
      if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
      out.push_back(piece(in, Rect::minMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                          Rect::minMaxRect(us[i], vs[j], us[i + 1], vs[j + 1])));
    }
  return out;
}

std::vector<Quad> tiledQuads(const SpriteMeshInput& in) {
  if (!in.sprite) return simpleQuads(in);
  const Rect uv = spriteUv(*in.sprite);
  const float tileW = in.sprite->rect().width * in.unitsPerPixel;
  const float tileH = in.sprite->rect().height * in.unitsPerPixel;
  const Rect& r = in.rect;
  // The negated tests also reject NaN. A 100 by 50 grid is 5000 tiles, over the cap, and becomes
  // one stretched quad.
  if (!(tileW > 0.f) || !(tileH > 0.f) || (r.width / tileW) * (r.height / tileH) > kMaxTiles)
    return simpleQuads(in);
  std::vector<Quad> out;
  for (float y = r.yMin(); y < r.yMax(); y += tileH)
    for (float x = r.xMin(); x < r.xMax(); x += tileW) {
      const float x1 = std::min(x + tileW, r.xMax()), y1 = std::min(y + tileH, r.yMax());
      // The last tile is cut, not squeezed: with 4 of 10 units left it shows 40% of the texture
      // width.
      const Rect part(uv.x, uv.y, uv.width * (x1 - x) / tileW, uv.height * (y1 - y) / tileH);
      out.push_back(piece(in, Rect::minMaxRect(x, y, x1, y1), part));
    }
  return out;
}

std::vector<Quad> linearFillQuads(const SpriteMeshInput& in, bool vertical, int origin, float amount) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount <= 0.f) return {};
  Rect local = in.rect;
  Rect uv = in.sprite ? spriteUv(*in.sprite) : Rect(0.f, 0.f, 1.f, 1.f);
  const bool fromEnd = origin == 1;
  if (vertical) {
    // Rectangle and texture lose the same share, so the picture is revealed without stretching.
    // Width 200 at amount 0.25 cuts 150; filling from the far end also moves x by 150.
    const float cut = local.height * (1.f - amount), uvCut = uv.height * (1.f - amount);
    if (fromEnd) local.y += cut, uv.y += uvCut;
    local.height -= cut;
    uv.height -= uvCut;
  } else {
    const float cut = local.width * (1.f - amount), uvCut = uv.width * (1.f - amount);
    if (fromEnd) local.x += cut, uv.x += uvCut;
    local.width -= cut;
    uv.width -= uvCut;
  }
  return {piece(in, local, uv)};
}

}  // namespace engine::render
