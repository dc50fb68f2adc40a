#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

struct Premul {
  float r, g, b, a;
};

int wrapIndex(int i, int lo, int hi, bool repeat, int size) {
  if (repeat) {
    i %= size;
    return i < 0 ? i + size : i;
  }
  return std::clamp(i, lo, hi);
}

// Sampling stays inside the quad's texel range, so neighbours in an atlas never bleed in.
struct Sampler {
  const Color32* pixels = nullptr;
  int w = 0, h = 0;
  int xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  bool repeat = false;
  bool point = false;

  Premul texel(int x, int y) const {
    x = wrapIndex(x, xLo, xHi, repeat, w);
    y = wrapIndex(y, yLo, yHi, repeat, h);
    const Color32 c = pixels[static_cast<size_t>(y) * w + x];
    const float a = c.a * (1.f / 255.f);
    const float k = a * (1.f / 255.f);
    return {c.r * k, c.g * k, c.b * k, a};
  }

  Premul at(float u, float v) const {
    const float fx = u * static_cast<float>(w), fy = v * static_cast<float>(h);
    if (point) return texel(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const float bx = std::floor(sx), by = std::floor(sy);
    const int x = static_cast<int>(bx), y = static_cast<int>(by);
    const float tx = sx - bx, ty = sy - by;
    const Premul a = texel(x, y), b = texel(x + 1, y), c = texel(x, y + 1), d = texel(x + 1, y + 1);
    auto mix = [&](float p, float q, float r, float s) {
      const float top = p + (q - p) * tx, bottom = r + (s - r) * tx;
      return top + (bottom - top) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
            mix(a.a, b.a, c.a, d.a)};
  }
};

Sampler samplerFor(const Quad& q) {
  Sampler s;
  const Texture2D& tex = *q.texture;
  s.pixels = tex.pixelData().data();
  s.w = tex.width();
  s.h = tex.height();
  s.repeat = tex.wrapMode() == TextureWrapMode::Repeat;
  s.point = tex.filterMode() == FilterMode::Point;
  const float u0 = std::min(q.uv.xMin(), q.uv.xMax()), u1 = std::max(q.uv.xMin(), q.uv.xMax());
  const float v0 = std::min(q.uv.yMin(), q.uv.yMax()), v1 = std::max(q.uv.yMin(), q.uv.yMax());
  s.xLo = std::clamp(static_cast<int>(std::floor(u0 * static_cast<float>(s.w) + 0.001f)), 0, s.w - 1);
  s.xHi = std::clamp(static_cast<int>(std::ceil(u1 * static_cast<float>(s.w) - 0.001f)) - 1, s.xLo, s.w - 1);
  s.yLo = std::clamp(static_cast<int>(std::floor(v0 * static_cast<float>(s.h) + 0.001f)), 0, s.h - 1);
  s.yHi = std::clamp(static_cast<int>(std::ceil(v1 * static_cast<float>(s.h) - 0.001f)) - 1, s.yLo, s.h - 1);
  return s;
}

bool insideRadial(const RadialFill& fill, float s, float t) {
  if (fill.amount >= 1.f) return true;
  if (fill.amount <= 0.f) return false;
  const float dx = s - fill.centre.x, dy = t - fill.centre.y;
  float angle = std::atan2(dy, dx) * (180.f / 3.14159265f);
  // Degrees swept from the start in the fill's direction, 0..360.
  float swept = fill.clockwise ? fill.startDegrees - angle : angle - fill.startDegrees;
  swept = std::fmod(swept, 360.f);
  if (swept < 0.f) swept += 360.f;
  return swept <= fill.amount * 360.f;
}

void blend(Color32& dst, Premul src) {
  if (src.a <= 0.f) return;
  if (src.a >= 1.f) {
    dst = Color32(static_cast<uint8_t>(std::lround(std::min(src.r, 1.f) * 255.f)),
                  static_cast<uint8_t>(std::lround(std::min(src.g, 1.f) * 255.f)),
                  static_cast<uint8_t>(std::lround(std::min(src.b, 1.f) * 255.f)), 255);
    return;
  }
  const float da = dst.a * (1.f / 255.f);
  const float keep = da * (1.f - src.a);
  const float outA = src.a + keep;
  if (outA <= 0.f) return;
  const float inv = 255.f / outA;
  auto channel = [&](float s, uint8_t d) {
    const float v = (s + d * (1.f / 255.f) * keep) * inv;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
  };
  dst = Color32(channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
                static_cast<uint8_t>(std::lround(std::clamp(outA, 0.f, 1.f) * 255.f)));
}

// Pixels whose centres have p = o + s*u + t*v with s, t in [0, 1): the x range of one row.
bool rowSpan(float s0, float dsdx, float t0, float dtdx, float& lo, float& hi) {
  auto narrow = [&](float k0, float dk) {
    if (dk == 0.f) return k0 >= 0.f && k0 < 1.f;
    float a = (0.f - k0) / dk, b = (1.f - k0) / dk;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo < hi;
  };
  return narrow(s0, dsdx) && narrow(t0, dtdx);
}

}  // namespace

std::optional<PlacedQuad> placeQuad(const Quad& quad, const Affine2& place, RectInt area) {
  const Rect& r = quad.local;
  const Vector2 p[4] = {place.apply(r.xMin(), r.yMin()), place.apply(r.xMax(), r.yMin()),
                        place.apply(r.xMin(), r.yMax()), place.apply(r.xMax(), r.yMax())};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vector2& c : p) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
    return std::nullopt;
  PlacedQuad out;
  out.place = place;
  out.quad = &quad;
  out.x0 = std::max(area.x, static_cast<int>(std::floor(minX)));
  out.y0 = std::max(area.y, static_cast<int>(std::floor(minY)));
  out.x1 = std::min(area.x + area.width, static_cast<int>(std::ceil(maxX)));
  out.y1 = std::min(area.y + area.height, static_cast<int>(std::ceil(maxY)));
  if (out.x0 >= out.x1 || out.y0 >= out.y1) return std::nullopt;
  return out;
}

void drawQuad(Frame& frame, const PlacedQuad& placed, int bandY0, int bandY1) {
  const Quad& q = *placed.quad;
  const Rect& r = q.local;
  const Vector2 o = placed.place.apply(r.xMin(), r.yMin());
  const Vector2 u = placed.place.apply(r.xMax(), r.yMin()) - o;
  const Vector2 v = placed.place.apply(r.xMin(), r.yMax()) - o;
  const float det = u.x * v.y - u.y * v.x;
  if (std::fabs(det) < 1e-12f) return;
  const float inv = 1.f / det;
  const float dsdx = v.y * inv, dtdx = -u.y * inv;
  const Color tint = q.tint;
  if (tint.a <= 0.f) return;
  const bool textured = q.texture && q.texture->width() > 0 && q.texture->height() > 0;
  const Sampler sampler = textured ? samplerFor(q) : Sampler{};
  const float grey = q.grey ? 1.f : 0.f;
  const int y0 = std::max(placed.y0, bandY0), y1 = std::min(placed.y1, bandY1);
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f - o.y;
    const float px0 = static_cast<float>(placed.x0) + 0.5f - o.x;
    const float s0 = (px0 * v.y - py * v.x) * inv;
    const float t0 = (u.x * py - u.y * px0) * inv;
    float lo = 0.f, hi = static_cast<float>(placed.x1 - placed.x0);
    if (!rowSpan(s0, dsdx, t0, dtdx, lo, hi)) continue;
    const int xa = placed.x0 + std::max(0, static_cast<int>(std::ceil(lo)));
    const int xb = std::min(placed.x1, placed.x0 + static_cast<int>(std::ceil(hi)));
    Color32* row = &frame.at(0, y);
    for (int x = xa; x < xb; ++x) {
      const float k = static_cast<float>(x - placed.x0);
      const float s = std::clamp(s0 + k * dsdx, 0.f, 1.f), t = std::clamp(t0 + k * dtdx, 0.f, 1.f);
      if (q.radial && !insideRadial(*q.radial, s, t)) continue;
      Premul c{1.f, 1.f, 1.f, 1.f};
      if (textured) c = sampler.at(q.uv.x + s * q.uv.width, q.uv.y + t * q.uv.height);
      if (grey > 0.f) {
        const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r = c.g = c.b = l;
      }
      blend(row[x], {c.r * tint.r * tint.a, c.g * tint.g * tint.a, c.b * tint.b * tint.a, c.a * tint.a});
    }
  }
}

}  // namespace engine::render
