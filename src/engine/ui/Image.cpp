/*
 * Shows a sprite in a rect as a simple, sliced, tiled or filled image, reports its preferred size
 * and decides which points of it can be hit. Drawing goes through collect, which turns sprite and
 * rect into quads, then adds the radial cut, the material's look, tint and world matrix. Hit
 * testing goes the opposite way: texelAt maps a local point back to a texture pixel according to
 * the image type, and hitsLocalPoint compares its alpha with the threshold. Setters for the sprite
 * and type mark the layout dirty because the preferred size depends on them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include "engine/render/MaterialLook.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {

// Canvas units per sprite pixel.
float unitOf(const Sprite& s) {
  // 200 pixels per unit give 0.5 canvas units per pixel; a value of zero or less falls back to 1
  // instead of dividing by it.
  return s.pixelsPerUnit() > 0.f ? 100.f / s.pixelsPerUnit() : 1.f;
}

// Sprite pixels along one axis of a nine-sliced image: the borders keep their size (shrunk together when
// they do not fit), the middle stretches.
float slicedPixel(float p, float size, float borderLo, float borderHi, float spriteLength, float unit) {
  float lo = borderLo * unit;
  float hi = borderHi * unit;
  if (lo + hi > size && lo + hi > 0.f) {
    // Borders of 30 and 30 in a size of 40 shrink to 20 each, which leaves no middle.
    float k = size / (lo + hi);
    lo *= k;
    hi *= k;
  }
  // p is not negative here, so p < lo means lo is above zero and the division is sound.
  if (p < lo) return p / lo * borderLo;
  if (p > size - hi) return spriteLength - (size - p) / hi * borderHi;
  float middle = size - lo - hi;
  float spriteMiddle = spriteLength - borderLo - borderHi;
  // Size 200, borders 10, sprite length 50, unit 1: p = 100 gives 10 + 90 / 180 * 30 = 25.
  return borderLo + (middle > 0.f ? (p - lo) / middle * spriteMiddle : 0.f);
}

// Sprite pixels along one axis of a tiled image: the middle repeats at its own size.
float tiledPixel(float p, float size, float borderLo, float borderHi, float spriteLength, float unit) {
  float lo = borderLo * unit;
  float hi = borderHi * unit;
  if (p < lo) return p / unit;
  if (p > size - hi) return spriteLength - (size - p) / unit;
  float tile = (spriteLength - borderLo - borderHi) * unit;
  // With no middle to repeat, fmod would divide by zero; the edge of the low border stands for it.
  if (tile <= 0.f) return borderLo;
  // Sprite length 50 with borders 10 at unit 1 has a tile of 30, so p = 75 gives 10 + 65 mod 30 =
  // 15.
  return borderLo + std::fmod(p - lo, tile) / unit;
}

}  // namespace

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  markLayoutDirty();
}

void Image::setOverrideSprite(std::shared_ptr<Sprite> sprite) {
  if (overrideSprite_ == sprite) return;
  overrideSprite_ = std::move(sprite);
  markLayoutDirty();
}

void Image::setType(ImageType type) {
  if (type_ == type) return;
  type_ = type;
  markLayoutDirty();
}

Vector2 Image::nativeSize() const {
  const Sprite* s = activeSprite().get();
  if (!s) return Vector2::zero();
  float unit = unitOf(*s);
  return {s->rect().width * unit, s->rect().height * unit};
}

void Image::setNativeSize() {
  // Without a sprite the native size is zero, which would collapse the rect, so the size is kept.
  if (!activeSprite()) return;
  rectTransform().setSizeDelta(nativeSize());
}

float Image::preferredAlong(int axis) const {
  const Sprite* s = activeSprite().get();
  if (!s) return 0.f;
  // Simple and Filled want the whole sprite; Sliced and Tiled ask only for their borders, as the
  // middle adapts. Borders of 10 and 12 at unit 1 give 22.
  if (type_ == ImageType::Simple || type_ == ImageType::Filled) return nativeSize()[axis];
  Vector4 border = s->border();  // left, bottom, right, top
  float pixels = axis == 0 ? border.x + border.z : border.y + border.w;
  return pixels * unitOf(*s);
}

float Image::preferredWidth() const {
  return preferredAlong(0);
}

float Image::preferredHeight() const {
  return preferredAlong(1);
}

// Writes x and y only when it returns true. It fails without a texture, for an empty rect, and for
// a point outside the drawn part.
bool Image::texelAt(Vector2 local, int& x, int& y) const {
  const Sprite* s = activeSprite().get();
  if (!s || !s->texture()) return false;
  Rect r = rectTransform().rect();
  // Written as a negation so that a NaN size is refused too.
  if (!(r.width > 0.f && r.height > 0.f)) return false;
  // Moves the origin from the pivot to the rect's minimum corner.
  Vector2 p = local - r.min();
  Rect source = s->rect();
  float unit = unitOf(*s);
  Vector4 border = s->border();
  float px = 0.f;
  float py = 0.f;
  switch (type_) {
    case ImageType::Simple:
    case ImageType::Filled: {
      Rect drawn(0.f, 0.f, r.width, r.height);
      if (preserveAspect_ && source.width > 0.f && source.height > 0.f) {
        float spriteRatio = source.width / source.height;
        Vector2 pivot = rectTransform().pivot();
        // The sprite is wider in proportion than the rect, so it keeps the full width. A 200 by
        // 100 sprite in a 100 by 100 rect is 50 high, and pivot 0.5 puts it at y 25.
        if (spriteRatio > r.width / r.height) {
          drawn.height = r.width / spriteRatio;
          drawn.y = (r.height - drawn.height) * pivot.y;
        } else {
          drawn.width = r.height * spriteRatio;
          drawn.x = (r.width - drawn.width) * pivot.x;
        }
      }
      // The empty bands beside a sprite that keeps its aspect are not hits.
      if (!drawn.contains(p)) return false;
      px = (p.x - drawn.x) / drawn.width * source.width;
      py = (p.y - drawn.y) / drawn.height * source.height;
      break;
    }
    case ImageType::Sliced:
      px = slicedPixel(p.x, r.width, border.x, border.z, source.width, unit);
      py = slicedPixel(p.y, r.height, border.y, border.w, source.height, unit);
      break;
    case ImageType::Tiled:
      px = tiledPixel(p.x, r.width, border.x, border.z, source.width, unit);
      py = tiledPixel(p.y, r.height, border.y, border.w, source.height, unit);
      break;
  }
  if (!(px >= 0.f && px <= source.width && py >= 0.f && py <= source.height)) return false;
  // A point on the far edge would land one pixel past the sprite: x 10 and width 20 give 30,
  // limited to 29.
  int maxX = static_cast<int>(std::ceil(source.x + source.width)) - 1;
  int maxY = static_cast<int>(std::ceil(source.y + source.height)) - 1;
  x = std::min(static_cast<int>(std::floor(source.x + px)), maxX);
  y = std::min(static_cast<int>(std::floor(source.y + py)), maxY);
  return true;
}

bool Image::hitsLocalPoint(Vector2 local) const {
  // Returns before any pixel is read, so the whole rect counts when no threshold is set.
  if (alphaHitThreshold_ <= 0.f) return true;
  int x = 0;
  int y = 0;
  if (!texelAt(local, x, y)) return false;
  // texelAt has already made sure that the sprite and its texture exist.
  return activeSprite()->texture()->getPixel(x, y).a >= alphaHitThreshold_;
}

void Image::Bind(Binder<Image>& b) {
  b.field("sprite", &Image::sprite_)
      .field("overrideSprite", &Image::overrideSprite_)
      .field("type", &Image::type_)
      .field("fillMethod", &Image::fillMethod_)
      .field("fillAmount", &Image::fillAmount_)
      .field("fillOrigin", &Image::fillOrigin_)
      .field("fillClockwise", &Image::fillClockwise_)
      .field("fillCenter", &Image::fillCenter_)
      .field("preserveAspect", &Image::preserveAspect_)
      .field("alphaHitThreshold", &Image::alphaHitThreshold_);
}

}  // namespace engine

namespace engine {

namespace {

// Canvas units per sprite pixel: a sprite of 100 pixels per unit shows one canvas unit per pixel.
float unitsPerPixel(const Sprite* sprite) {
  return sprite ? 100.f / sprite->pixelsPerUnit() : 1.f;
}

Rect keepAspect(Rect r, const Sprite& sprite) {
  const Rect px = sprite.rect();
  // An empty sprite or rect has no usable ratio, so the rect is returned as it is.
  if (!(px.width > 0.f) || !(px.height > 0.f) || !(r.width > 0.f) || !(r.height > 0.f)) return r;
  const float spriteAspect = px.width / px.height;
  // The rect is too wide, so the width shrinks and is centred: a square sprite in 200 by 100
  // becomes 100 wide, moved right by 50.
  if (r.width / r.height > spriteAspect) {
    const float w = r.height * spriteAspect;
    return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
  }
  const float h = r.width / spriteAspect;
  return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
}

// Where each radial fill turns around and the range of angles it sweeps, per origin.
render::RadialFill radialFill(FillMethod method, int origin, bool clockwise, float amount) {
  struct Sweep {
    Vector2 centre;
    float from, to;  // counter-clockwise range in degrees
  };
  static constexpr Sweep k90[4] = {{{0.f, 0.f}, 0.f, 90.f},
                                   {{0.f, 1.f}, 270.f, 360.f},
                                   {{1.f, 1.f}, 180.f, 270.f},
                                   {{1.f, 0.f}, 90.f, 180.f}};
  // The second range runs to 450 rather than wrapping at 360, so that `to - from` stays 180.
  static constexpr Sweep k180[4] = {{{0.5f, 0.f}, 0.f, 180.f},
                                    {{0.f, 0.5f}, 270.f, 450.f},
                                    {{0.5f, 1.f}, 180.f, 360.f},
                                    {{1.f, 0.5f}, 90.f, 270.f}};
  static constexpr float k360Start[4] = {270.f, 180.f, 90.f, 0.f};  // bottom, left, top, right
  // Keeps an origin outside 0 to 3 from indexing past the tables.
  const int o = std::clamp(origin, 0, 3);
  render::RadialFill fill;
  fill.clockwise = clockwise;
  if (method == FillMethod::Radial360) {
    fill.startDegrees = k360Start[o];
    fill.amount = amount;
    return fill;
  }
  const Sweep& s = method == FillMethod::Radial90 ? k90[o] : k180[o];
  fill.centre = s.centre;
  // Clockwise starts from the far end of the range, so both directions sweep the same sector.
  fill.startDegrees = clockwise ? s.to : s.from;
  // Becomes a share of the full circle: half of a 90 degree fill is 0.5 * 90 / 360 = 0.125.
  fill.amount = amount * (s.to - s.from) / 360.f;
  return fill;
}

}  // namespace

void Image::collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const {
  // A sprite without a texture is treated as no sprite at all.
  const Sprite* sprite = activeSprite() && activeSprite()->texture() ? activeSprite().get() : nullptr;
  render::SpriteMeshInput in;
  in.sprite = sprite;
  in.rect = rectTransform().rect();
  in.unitsPerPixel = unitsPerPixel(sprite);
  in.fillCenter = fillCenter_;
  std::vector<render::Quad> quads;
  std::optional<render::RadialFill> radial;
  switch (type_) {
    case ImageType::Sliced:
      quads = render::slicedQuads(in);
      break;
    case ImageType::Tiled:
      quads = render::tiledQuads(in);
      break;
    case ImageType::Filled:
      // Changes the input rect before the quads are made, so the fill is measured on the fitted
      // area.
      if (sprite && preserveAspect_) in.rect = keepAspect(in.rect, *sprite);
      if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        quads = render::linearFillQuads(in, fillMethod_ == FillMethod::Vertical, fillOrigin_, fillAmount_);
      } else if (fillAmount_ > 0.f) {
        quads = render::simpleQuads(in);
        // A full image needs no radial cut, and at zero no quads are made at all.
        if (fillAmount_ < 1.f) radial = radialFill(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
      }
      break;
    case ImageType::Simple:
      if (sprite && preserveAspect_) in.rect = keepAspect(in.rect, *sprite);
      quads = render::simpleQuads(in);
      break;
  }
  // `radial` is empty except for a partial radial fill, so other images pass through uncut.
  for (render::Quad& q : quads) q.radial = radial;
  render::applyLook(render::materialLook(material().get()), quads, in.rect);
  Color tint = color();
  // The view's alpha fades the image without changing its own colour.
  tint.a *= view.alpha;
  for (render::Quad& q : quads) {
    q.world = transform().localToWorldMatrix();
    q.tint = tint;
    // The quads are moved out, so they must not be read after this loop.
    add(out, view, std::move(q));
  }
}

}  // namespace engine
