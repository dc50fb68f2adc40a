#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace engine::render {

namespace {

struct Premul {
  float r, g, b, a;
};

// Bilinear weights of the four texels (lower pair, upper pair) from 8-bit fractions, summing to 65536;
// one multiply where four would do the same.
struct Weights {
  uint32_t w[4];
  Weights(uint32_t wx, uint32_t wy) {
    w[3] = wx * wy;
    w[1] = (wx << 8) - w[3];
    w[2] = (wy << 8) - w[3];
    w[0] = 65536 - (wx << 8) - (wy << 8) + w[3];
  }
  uint32_t operator[](int i) const { return w[i]; }
};

int wrapIndex(int i, int lo, int hi, bool repeat, int size) {
  if (repeat) {
    i %= size;
    return i < 0 ? i + size : i;
  }
  return std::clamp(i, lo, hi);
}

// Rounds a non-negative value to the nearest integer; lround and floor are library calls per channel
// on the baseline instruction set.
inline int roundUp(float v) {
  return static_cast<int>(v + 0.5f);
}

// std::lround for values inside the int range, without the library call: above 2^24 every float is
// whole, and below it the fraction is exact.
inline int32_t roundHalfAway(float v) {
  auto i = static_cast<int32_t>(v);
  const float fraction = v - static_cast<float>(i);
  if (fraction >= 0.5f) ++i;
  if (fraction <= -0.5f) --i;
  return i;
}

inline int floorInt(float v) {
  const int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

inline uint8_t toByte(float v) {
  return static_cast<uint8_t>(roundUp(std::clamp(v, 0.f, 255.f)));
}

// Sampling stays inside the quad's texel range, so neighbours in an atlas never bleed in.
struct Sampler {
  const Color32* pixels = nullptr;
  int w = 0, h = 0;
  int xLo = 0, xHi = 0, yLo = 0, yHi = 0;
  bool repeat = false;
  bool point = false;

  int column(int x) const { return wrapIndex(x, xLo, xHi, repeat, w); }
  int row(int y) const { return wrapIndex(y, yLo, yHi, repeat, h); }

  Premul texel(int x, int y) const {
    const Color32 c = pixels[static_cast<size_t>(row(y)) * w + column(x)];
    const float a = c.a * (1.f / 255.f);
    const float k = a * (1.f / 255.f);
    return {c.r * k, c.g * k, c.b * k, a};
  }

  Premul at(float u, float v) const {
    const float fx = u * static_cast<float>(w), fy = v * static_cast<float>(h);
    if (point) return texel(floorInt(fx), floorInt(fy));
    return bilinear(fx - 0.5f, fy - 0.5f);
  }

  // Bilinear around texel coordinates (x, y), in premultiplied fixed point: 8-bit weights over colour
  // times alpha, so a transparent texel's colour never bleeds in. Colour sums reach 255 * 255 * 65536
  // (1.0), alpha sums 255 * 65536.
  struct Sums {
    uint32_t r, g, b, a;
  };
  [[gnu::always_inline]] Sums bilinearSums(float x, float y) const {
    const int x0 = floorInt(x), y0 = floorInt(y);
    const auto wx = static_cast<uint32_t>(roundUp((x - static_cast<float>(x0)) * 256.f));
    const auto wy = static_cast<uint32_t>(roundUp((y - static_cast<float>(y0)) * 256.f));
    const int xa = column(x0), xb = column(x0 + 1);
    const Color32* lower = pixels + static_cast<size_t>(row(y0)) * w;
    const Color32* upper = pixels + static_cast<size_t>(row(y0 + 1)) * w;
    const Color32 c[4] = {lower[xa], lower[xb], upper[xa], upper[xb]};
    Sums sums{0, 0, 0, 0};
    // Nothing to weigh: most of a rotated ring's box. Every caller leaves a pixel alone at zero alpha.
    if ((c[0].a | c[1].a | c[2].a | c[3].a) == 0) return sums;
    const Weights weight(wx, wy);
    for (int i = 0; i < 4; ++i) {
      const uint32_t wa = weight[i] * c[i].a;
      sums.r += wa * c[i].r, sums.g += wa * c[i].g, sums.b += wa * c[i].b, sums.a += wa;
    }
    return sums;
  }
  [[gnu::always_inline]] Premul bilinear(float x, float y) const {
    const Sums sums = bilinearSums(x, y);
    constexpr float kColour = 1.f / (65536.f * 255.f * 255.f), kAlpha = 1.f / (65536.f * 255.f);
    return {static_cast<float>(sums.r) * kColour, static_cast<float>(sums.g) * kColour,
            static_cast<float>(sums.b) * kColour, static_cast<float>(sums.a) * kAlpha};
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

[[gnu::always_inline]] inline void blend(Color32& dst, Premul src) {
  if (src.a <= 0.f) return;
  if (src.a >= 1.f) {
    dst = Color32(toByte(src.r * 255.f), toByte(src.g * 255.f), toByte(src.b * 255.f), 255);
    return;
  }
  if (dst.a == 255) {  // the screen: always opaque, so no division
    const float keep = 1.f - src.a;
    dst = Color32(toByte(src.r * 255.f + dst.r * keep), toByte(src.g * 255.f + dst.g * keep),
                  toByte(src.b * 255.f + dst.b * keep), 255);
    return;
  }
  const float da = dst.a * (1.f / 255.f);
  const float keep = da * (1.f - src.a);
  const float outA = src.a + keep;
  if (outA <= 0.f) return;
  const float inv = 255.f / outA;
  auto channel = [&](float s, uint8_t d) { return toByte((s + d * (1.f / 255.f) * keep) * inv); };
  dst = Color32(channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
                toByte(std::clamp(outA, 0.f, 1.f) * 255.f));
}

// A straight texel over the pixel, untinted: the exact-copy path's blend.
[[gnu::always_inline]] inline void blendTexel(Color32& dst, Color32 src) {
  if (src.a == 0) return;
  if (src.a == 255) {
    dst = src;
    return;
  }
  if (dst.a == 255) {
    const int a = src.a, keep = 255 - a;
    auto channel = [&](int s, int d) { return static_cast<uint8_t>((s * a + d * keep + 127) / 255); };
    dst = Color32(channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), 255);
    return;
  }
  const float k = src.a * (1.f / 255.f / 255.f);
  blend(dst, {src.r * k, src.g * k, src.b * k, src.a * (1.f / 255.f)});
}

// Untinted bilinear sums over an opaque pixel, in integers: colour + pixel * (1 - alpha).
[[gnu::always_inline]] inline void blendSums(Color32& dst, Sampler::Sums src) {
  constexpr uint32_t kOne = 255u * 65536u;
  if (src.a == 0) return;
  const uint32_t keep = kOne - src.a;
  // At most 255 * kOne plus half of kOne: inside 32 bits.
  auto channel = [&](uint32_t s, uint8_t d) {
    return static_cast<uint8_t>((s + d * keep + kOne / 2) / kOne);
  };
  dst = Color32(channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), 255);
}

#if defined(__SSE2__)
inline __m128i loadTexel(const Color32& c) {
  uint32_t bits;
  std::memcpy(&bits, &c, sizeof bits);
  return _mm_cvtsi32_si128(static_cast<int>(bits));
}

inline void storeTexel(Color32& dst, __m128i v) {
  const auto bits = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
  std::memcpy(static_cast<void*>(&dst), &bits, sizeof bits);
}

// A tint's premultiplied channels and alpha as 0.16 fractions, for blendBilinearOpaque.
inline __m128i tintLanes(Color tint) {
  auto lane = [](float v) {
    return static_cast<int16_t>(static_cast<uint16_t>(roundUp(std::clamp(v, 0.f, 1.f) * 65535.f)));
  };
  const float a = tint.a;
  return _mm_set_epi16(0, 0, 0, 0, lane(a), lane(tint.b * a), lane(tint.g * a), lane(tint.r * a));
}

// The four texels bilinearly over an opaque pixel, in 16-bit lanes with weights of 1/65536 from the 16.16
// steps, texels premultiplied as a * c (1.0 = 255 * 255, alpha as a * 255). Each step rounds down by at
// most a unit, so results stay within a hundredth of a level of the exact sums; the four- and eight-pixel
// paths do the same steps, so a pixel comes out the same whichever path draws it. A tint (tintLanes)
// scales the premultiplied sample.
template <bool kTinted = false>
[[gnu::always_inline]] inline void blendBilinearOpaque(Color32& dst, __m128i texels, uint32_t fx, uint32_t fy,
                                                       __m128i tint = _mm_setzero_si128()) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wy = _mm_set1_epi16(static_cast<int16_t>(fy)),
                wyKeep = _mm_set1_epi16(static_cast<int16_t>(0xFFFF - fy));
  const __m128i wxPair = _mm_cvtsi32_si128(static_cast<int>((0xFFFF - fx) | (fx << 16)));
  const __m128i wx = _mm_shuffle_epi32(_mm_unpacklo_epi16(wxPair, wxPair), 0x50);  // 4 x (1 - fx), 4 x fx
  auto lerp = [&](__m128i lower, __m128i upper) {  // texels 0 | 1 and 2 | 3 to the sample in lanes 0..3
    const __m128i weighted =
        _mm_mulhi_epu16(_mm_add_epi16(_mm_mulhi_epu16(lower, wyKeep), _mm_mulhi_epu16(upper, wy)), wx);
    return _mm_add_epi16(weighted, _mm_unpackhi_epi64(weighted, weighted));
  };
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaScale = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto premultiply = [&](__m128i c) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    return _mm_mullo_epi16(c, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaScale));
  };
  __m128i src =
      lerp(premultiply(_mm_unpacklo_epi8(texels, zero)), premultiply(_mm_unpackhi_epi8(texels, zero)));
  if constexpr (kTinted) src = _mm_mulhi_epu16(src, tint);
  const __m128i keep =
      _mm_sub_epi16(_mm_set1_epi16(static_cast<int16_t>(65025)), _mm_shufflelo_epi16(src, 0xFF));
  const __m128i d = _mm_mullo_epi16(_mm_unpacklo_epi8(loadTexel(dst), zero), _mm_set1_epi16(257));
  // Rounded to the nearest level: (v + 127) / 255, the division as (z + 1 + z / 256) / 256.
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(src, _mm_mulhi_epu16(d, keep)), _mm_set1_epi16(127));
  const __m128i level =
      _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_srli_epi16(sum, 8)), 8);
  storeTexel(dst,
             _mm_or_si128(_mm_packus_epi16(level, level), _mm_cvtsi32_si128(static_cast<int>(0xFF000000u))));
}
#endif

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

// The quad in pixel terms: s and t (0..1 across the quad) at a pixel centre, linear in x and y.
struct QuadGeometry {
  Vector2 o, u, v;
  float inv = 0.f;
  float dsdx = 0.f, dtdx = 0.f, dsdy = 0.f, dtdy = 0.f;

  float s(float px, float py) const { return ((px - o.x) * v.y - (py - o.y) * v.x) * inv; }
  float t(float px, float py) const { return (u.x * (py - o.y) - u.y * (px - o.x)) * inv; }
};

// A quad drawn unscaled and unrotated (a sprite at its own pixel size, a glyph) steps one texel per
// pixel, so its bilinear weights are the same for every pixel: on whole pixels they are zero and
// sampling is a copy.
struct Translated {
  int column0 = 0, row0 = 0;  // the lower texel of the pair under pixel (x0, y0)
  int columnStep = 1, rowStep = 1;
  uint32_t wx = 0, wy = 0;  // of 256, towards the upper texel
};

std::optional<Translated> translated(const QuadGeometry& g, const Quad& q, const PlacedQuad& p, bool point) {
  const float w = static_cast<float>(q.texture->width()), h = static_cast<float>(q.texture->height());
  const float uw = q.uv.width * w, vh = q.uv.height * h;
  const float dxdx = g.dsdx * uw, dxdy = g.dsdy * uw, dydx = g.dtdx * vh, dydy = g.dtdy * vh;
  const float spanX = static_cast<float>(p.x1 - p.x0), spanY = static_cast<float>(p.y1 - p.y0);
  // Drift across the whole quad under a hundredth of a texel keeps the weights the same everywhere.
  constexpr float kSlack = 0.01f;
  if (std::fabs(std::fabs(dxdx) - 1.f) * spanX > kSlack || std::fabs(dxdy) * spanY > kSlack ||
      std::fabs(dydx) * spanX > kSlack || std::fabs(std::fabs(dydy) - 1.f) * spanY > kSlack)
    return std::nullopt;
  const float cx = static_cast<float>(p.x0) + 0.5f, cy = static_cast<float>(p.y0) + 0.5f;
  // Texel coordinates between texel centres; point sampling takes the nearest centre.
  float tx = (q.uv.x + g.s(cx, cy) * q.uv.width) * w - 0.5f;
  float ty = (q.uv.y + g.t(cx, cy) * q.uv.height) * h - 0.5f;
  if (std::fabs(tx) > 1e6f || std::fabs(ty) > 1e6f) return std::nullopt;
  if (point) tx = std::floor(tx + 0.5f), ty = std::floor(ty + 0.5f);
  Translated out;
  out.column0 = floorInt(tx), out.row0 = floorInt(ty);
  out.wx = static_cast<uint32_t>(roundUp((tx - static_cast<float>(out.column0)) * 256.f));
  out.wy = static_cast<uint32_t>(roundUp((ty - static_cast<float>(out.row0)) * 256.f));
  if (out.wx == 256) ++out.column0, out.wx = 0;
  if (out.wy == 256) ++out.row0, out.wy = 0;
  out.columnStep = dxdx > 0.f ? 1 : -1;
  out.rowStep = dydy > 0.f ? 1 : -1;
  return out;
}

bool isWhite(Color c) {
  return c.r == 1.f && c.g == 1.f && c.b == 1.f && c.a == 1.f;
}

// Untinted texels over pixels, a run of n: in groups of four whose texels are each opaque or transparent,
// opaque ones replace their pixels and transparent ones leave them.
void copyRun(Color32* dst, const Color32* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(texels, alphaByte);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaByte);
    const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
    if (_mm_movemask_epi8(_mm_or_si128(opaque, clear)) != 0xFFFF) {
      for (int j = i; j < i + 4; ++j) blendTexel(dst[j], src[j]);
      continue;
    }
    auto* pixels = reinterpret_cast<__m128i*>(dst + i);
    const __m128i under = _mm_loadu_si128(pixels);
    _mm_storeu_si128(pixels, _mm_or_si128(_mm_and_si128(opaque, texels), _mm_andnot_si128(opaque, under)));
  }
#endif
  for (; i < n; ++i) blendTexel(dst[i], src[i]);
}

#if defined(__SSE2__)
// Bilinear weights for four pixels in the lane pairs blendFour uses: 16-bit fractions towards the right
// and upper texels, and what is left of 1 for the others.
struct FourWeights {
  __m128i wx, wxKeep, wy, wyKeep;
  // fx, fy: each pixel's fraction in the low half of its 32-bit lane.
  static FourWeights of(__m128i fx, __m128i fy) {
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i wx = _mm_or_si128(fx, _mm_slli_epi32(fx, 16)),
                  wy = _mm_or_si128(fy, _mm_slli_epi32(fy, 16));
    return {wx, _mm_xor_si128(wx, ones), wy, _mm_xor_si128(wy, ones)};
  }
};

// Four premultiplied samples ((r, b) and (g, a) lane pairs, 1.0 = 65025) over four opaque pixels.
[[gnu::always_inline]] inline void blendFourSamples(Color32* dst, __m128i srcRb, __m128i srcGa) {
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  auto alphaPairs = [](__m128i ga) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(ga, 0xF5), 0xF5); };
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(static_cast<int16_t>(65025)), alphaPairs(srcGa));
  auto channels = [&](__m128i src, __m128i under) {
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(src, _mm_mulhi_epu16(_mm_or_si128(_mm_slli_epi16(under, 8), under), keep)),
        _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_srli_epi16(sum, 8)), 8);
  };
  const __m128i outRb = channels(srcRb, _mm_and_si128(d, lowBytes)),
                outGa = channels(srcGa, _mm_srli_epi16(d, 8));
  const __m128i out = _mm_or_si128(_mm_or_si128(outRb, _mm_slli_epi16(outGa, 8)),
                                   _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

// Four pixels over opaque pixels, with pixels across lanes: tap[i] holds texel i (lower left, lower
// right, upper left, upper right) of each pixel. Each texel's (r, b) and (g, a) become 16-bit pairs, so a
// pixel's weights sit beside its own texels; the sums are blendBilinearOpaque's. A tint (rb and ga lane
// pairs of 0.16 fractions) scales the premultiplied sample.
template <bool kTinted = false>
[[gnu::always_inline]] inline void blendFour(Color32* dst, const __m128i* tap, const FourWeights& w,
                                             __m128i tintRb = _mm_setzero_si128(),
                                             __m128i tintGa = _mm_setzero_si128()) {
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  auto alphaPairs = [](__m128i ga) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(ga, 0xF5), 0xF5); };
  __m128i rb[4], ga[4];
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    rb[i] = _mm_and_si128(tap[i], lowBytes);
    ga[i] = _mm_srli_epi16(tap[i], 8);
    const __m128i aa = alphaPairs(ga[i]);
    rb[i] = _mm_mullo_epi16(rb[i], aa);
    ga[i] = _mm_mullo_epi16(
        ga[i], _mm_or_si128(_mm_and_si128(aa, _mm_set1_epi32(0xFFFF)), _mm_set1_epi32(0x00FF0000)));
  }
  auto lerp = [&](const __m128i* t) {
    const __m128i left = _mm_add_epi16(_mm_mulhi_epu16(t[0], w.wyKeep), _mm_mulhi_epu16(t[2], w.wy));
    const __m128i right = _mm_add_epi16(_mm_mulhi_epu16(t[1], w.wyKeep), _mm_mulhi_epu16(t[3], w.wy));
    return _mm_add_epi16(_mm_mulhi_epu16(left, w.wxKeep), _mm_mulhi_epu16(right, w.wx));
  };
  __m128i srcRb = lerp(rb), srcGa = lerp(ga);
  if constexpr (kTinted) srcRb = _mm_mulhi_epu16(srcRb, tintRb), srcGa = _mm_mulhi_epu16(srcGa, tintGa);
  blendFourSamples(dst, srcRb, srcGa);
}

// Texel pairs of four pixels ((0, 1) in each register's low half) to texel 0 of the four and texel 1.
inline void transposePairs(const __m128i* pairs, __m128i& left, __m128i& right) {
  const __m128i t01 = _mm_unpacklo_epi32(pairs[0], pairs[1]), t23 = _mm_unpacklo_epi32(pairs[2], pairs[3]);
  left = _mm_unpacklo_epi64(t01, t23);
  right = _mm_unpackhi_epi64(t01, t23);
}

// Whether four pixels are opaque, or four taps' texels all transparent (alpha is every fourth byte).
inline bool allOpaque(__m128i pixels) {
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_set1_epi8(-1))) & 0x8888) == 0x8888;
}
inline bool allTransparent(const __m128i* tap) {
  const __m128i any = _mm_or_si128(_mm_or_si128(tap[0], tap[1]), _mm_or_si128(tap[2], tap[3]));
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) & 0x8888) == 0x8888;
}
#endif

#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUARNFELL_RASTER_AVX2 1
std::atomic<bool> wideLanesAllowed{true};
bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && wideLanesAllowed.load(std::memory_order_relaxed);
}

// Eight premultiplied samples (src[0] the (r, b) lane pairs, src[1] the (g, a) ones, 1.0 = 65025) over
// the opaque pixels below. Returns the blended pixels.
__attribute__((target("avx2"), always_inline)) inline __m256i blendEightSamples(const __m256i* src,
                                                                                __m256i under) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i alphaLanes = _mm256_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15, 2, 3, 2,
                                              3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15);
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(static_cast<int16_t>(65025)),
                                        _mm256_shuffle_epi8(src[1], alphaLanes));
  const __m256i under2[2] = {_mm256_and_si256(under, lowBytes), _mm256_srli_epi16(under, 8)};
  __m256i out[2];
#pragma GCC unroll 2
  for (int k = 0; k < 2; ++k) {
    const __m256i d257 = _mm256_or_si256(_mm256_slli_epi16(under2[k], 8), under2[k]);
    const __m256i sum =
        _mm256_add_epi16(_mm256_add_epi16(src[k], _mm256_mulhi_epu16(d257, keep)), _mm256_set1_epi16(127));
    out[k] = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(1)), _mm256_srli_epi16(sum, 8)), 8);
  }
  return _mm256_or_si256(_mm256_or_si256(out[0], _mm256_slli_epi16(out[1], 8)),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// blendFour's sums for eight pixels: tap[i] holds texel i of each pixel, fx and fy (the low halves of the
// 32-bit lanes of posX, posY) their weights, under the opaque pixels below. A tint (rb and ga lane pairs
// of 0.16 fractions) scales the premultiplied sample. Returns the blended pixels.
template <bool kTinted = false>
__attribute__((target("avx2"), always_inline)) inline __m256i blendEight(
    const __m256i* tap, __m256i posX, __m256i posY, __m256i under, __m256i tintRb = _mm256_setzero_si256(),
    __m256i tintGa = _mm256_setzero_si256()) {
  const __m256i ones = _mm256_set1_epi32(-1);
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF), low16 = _mm256_set1_epi32(0xFFFF);
  // Each pixel's alpha byte into both of its 16-bit lanes, in one shuffle.
  const __m256i alphaTwice = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3,
                                              -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
  __m256i rb[4], ga[4];
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) {
    const __m256i aa = _mm256_shuffle_epi8(tap[i], alphaTwice);
    rb[i] = _mm256_mullo_epi16(_mm256_and_si256(tap[i], lowBytes), aa);
    ga[i] = _mm256_mullo_epi16(_mm256_srli_epi16(tap[i], 8),
                               _mm256_blend_epi16(aa, _mm256_set1_epi16(255), 0xAA));
  }
  const __m256i fx = _mm256_and_si256(posX, low16), fy = _mm256_and_si256(posY, low16);
  const __m256i wx = _mm256_or_si256(fx, _mm256_slli_epi32(fx, 16)),
                wy = _mm256_or_si256(fy, _mm256_slli_epi32(fy, 16));
  const __m256i wxKeep = _mm256_xor_si256(wx, ones), wyKeep = _mm256_xor_si256(wy, ones);
  __m256i src[2];
  const __m256i* parts[2] = {rb, ga};
#pragma GCC unroll 2
  for (int k = 0; k < 2; ++k) {
    const __m256i* t = parts[k];
    const __m256i left = _mm256_add_epi16(_mm256_mulhi_epu16(t[0], wyKeep), _mm256_mulhi_epu16(t[2], wy));
    const __m256i right = _mm256_add_epi16(_mm256_mulhi_epu16(t[1], wyKeep), _mm256_mulhi_epu16(t[3], wy));
    src[k] = _mm256_add_epi16(_mm256_mulhi_epu16(left, wxKeep), _mm256_mulhi_epu16(right, wx));
  }
  if constexpr (kTinted)
    src[0] = _mm256_mulhi_epu16(src[0], tintRb), src[1] = _mm256_mulhi_epu16(src[1], tintGa);
  return blendEightSamples(src, under);
}

__attribute__((target("avx2"))) inline bool allOpaqueEight(__m256i pixels) {
  return (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(pixels, _mm256_set1_epi32(-1)))) &
          0x88888888u) == 0x88888888u;
}
__attribute__((target("avx2"))) inline bool allTransparentEight(const __m256i* tap) {
  const __m256i any = _mm256_or_si256(_mm256_or_si256(tap[0], tap[1]), _mm256_or_si256(tap[2], tap[3]));
  return (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(any, _mm256_setzero_si256()))) &
          0x88888888u) == 0x88888888u;
}

// Eight pixels at a time of a row of an unscaled quad at part pixels (a glyph), from x while eight pixels
// and the nine texels they read are left: lower and upper are the two texel rows from the column under x,
// fx and fy the fixed weights. Blocks over pixels that are not all opaque are left to the caller, so this
// returns where it stopped.
__attribute__((target("avx2"))) int sampleEightAtATime(Color32* row, int x, int xb, const Color32* lower,
                                                       const Color32* upper, int texelsLeft, uint32_t fx,
                                                       uint32_t fy, bool plain, __m128i tintRb,
                                                       __m128i tintGa) {
  const __m256i posX = _mm256_set1_epi32(static_cast<int>(fx)),
                posY = _mm256_set1_epi32(static_cast<int>(fy));
  const __m256i rb = _mm256_broadcastsi128_si256(tintRb), ga = _mm256_broadcastsi128_si256(tintGa);
  for (int i = 0; x + 8 <= xb && i + 9 <= texelsLeft; x += 8, i += 8) {
    const __m256i tap[4] = {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i + 1)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i + 1))};
    if (allTransparentEight(tap)) continue;
    auto* pixels = reinterpret_cast<__m256i*>(row + x);
    const __m256i under = _mm256_loadu_si256(pixels);
    if (!allOpaqueEight(under)) return x;
    _mm256_storeu_si256(pixels, plain ? blendEight(tap, posX, posY, under)
                                      : blendEight<true>(tap, posX, posY, under, rb, ga));
  }
  return x;
}

#endif

// The pixels [lo, hi) of xa..xb whose columns, column0 + step * (x - xa) with step +-1, stay in
// [columnLo, columnHi]: the part of a row that reads its texels with no clamping or wrapping.
void insideColumns(int xa, int xb, int column0, int step, int columnLo, int columnHi, int& lo, int& hi) {
  const int first = step > 0 ? columnLo - column0 : column0 - columnHi;
  const int last = step > 0 ? columnHi - column0 : column0 - columnLo;
  lo = xa + std::clamp(first, 0, xb - xa);
  hi = std::max(lo, xa + std::clamp(last + 1, 0, xb - xa));
}

// A texel of a quad's texture, or of a glyph's coverage (white, its alpha the byte).
inline Color32 texelAt(const Color32* texels, int i) {
  return texels[i];
}
inline Color32 texelAt(const uint8_t* coverage, int i) {
  return Color32(255, 255, 255, coverage[i]);
}

#if defined(__SSE2__)
// The bilinear samples of eight pixels of coverage, from bytes i to i + 8 of the two rows, in 16-bit lanes:
// blendFour's lerp of white texels, whose premultiplied channels are all the alpha times 255, so every
// channel of a pixel's sample is this one number.
inline __m128i coverageSamples(const uint8_t* lower, const uint8_t* upper, const FourWeights& w) {
  auto lanes = [](const uint8_t* p) {
    return _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128()),
        _mm_set1_epi16(255));
  };
  const __m128i left =
      _mm_add_epi16(_mm_mulhi_epu16(lanes(lower), w.wyKeep), _mm_mulhi_epu16(lanes(upper), w.wy));
  const __m128i right =
      _mm_add_epi16(_mm_mulhi_epu16(lanes(lower + 1), w.wyKeep), _mm_mulhi_epu16(lanes(upper + 1), w.wy));
  return _mm_add_epi16(_mm_mulhi_epu16(left, w.wxKeep), _mm_mulhi_epu16(right, w.wx));
}

// Whether the nine bytes from each row's p are all zero: eight pixels with nothing to draw.
inline bool noCoverage(const uint8_t* lower, const uint8_t* upper) {
  auto load = [](const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
  const __m128i any =
      _mm_or_si128(_mm_or_si128(load(lower), load(lower + 1)), _mm_or_si128(load(upper), load(upper + 1)));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
}

// Four of the samples (each pixel's number in both halves of its 32-bit lane) as blendFourSamples' lane
// pairs, the tint applied as blendFour applies it.
template <bool kTinted>
[[gnu::always_inline]] inline void blendFourCoverage(Color32* dst, __m128i pairs, __m128i tintRb,
                                                     __m128i tintGa) {
  if constexpr (kTinted)
    blendFourSamples(dst, _mm_mulhi_epu16(pairs, tintRb), _mm_mulhi_epu16(pairs, tintGa));
  else
    blendFourSamples(dst, pairs, pairs);
}

// Eight pixels of a row of coverage at dst, over opaque pixels, four lanes of blending at a time.
template <bool kTinted>
[[gnu::always_inline]] inline void blendEightCoverage(Color32* dst, __m128i samples, __m128i tintRb,
                                                      __m128i tintGa) {
  blendFourCoverage<kTinted>(dst, _mm_unpacklo_epi16(samples, samples), tintRb, tintGa);
  blendFourCoverage<kTinted>(dst + 4, _mm_unpackhi_epi16(samples, samples), tintRb, tintGa);
}

inline bool allOpaqueEightNarrow(const Color32* pixels) {
  return allOpaque(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels))) &&
         allOpaque(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4)));
}
#endif

#if defined(QUARNFELL_RASTER_AVX2)
// blendEightCoverage with eight lanes of blending.
template <bool kTinted>
__attribute__((target("avx2"))) void blendEightCoverageWide(Color32* dst, __m128i samples, __m128i tintRb,
                                                            __m128i tintGa) {
  auto* pixels = reinterpret_cast<__m256i*>(dst);
  const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi16(samples, samples)),
                                                _mm_unpackhi_epi16(samples, samples), 1);
  __m256i src[2] = {pairs, pairs};
  if constexpr (kTinted)
    src[0] = _mm256_mulhi_epu16(pairs, _mm256_broadcastsi128_si256(tintRb)),
    src[1] = _mm256_mulhi_epu16(pairs, _mm256_broadcastsi128_si256(tintGa));
  _mm256_storeu_si256(pixels, blendEightSamples(src, _mm256_loadu_si256(pixels)));
}
#endif

#if defined(__SSE2__)
// A row of coverage from pixel xa to xb, eight pixels at a time; lower and upper are the two rows' bytes
// from the column under xa, readable to the last block's end. A short last block is blended in a copy;
// blocks over pixels that are not all opaque go to onePixel a pixel at a time.
template <class OnePixel>
void coverageRow(Color32* row, int xa, int xb, const uint8_t* lower, const uint8_t* upper,
                 const FourWeights& w, bool plain, __m128i tintRb, __m128i tintGa, OnePixel&& onePixel) {
#if defined(QUARNFELL_RASTER_AVX2)
  const bool wide = hasAvx2();
#endif
  Color32 copy[8];
  for (int x = xa; x < xb; x += 8) {
    const int i = x - xa, n = std::min(8, xb - x);
    if (noCoverage(lower + i, upper + i)) continue;
    Color32* dst = row + x;
    if (n < 8) {
      fillPixels(copy, 8, Color32(255, 255, 255, 255));
      std::copy(row + x, row + xb, copy);
      dst = copy;
    }
    if (!allOpaqueEightNarrow(dst)) {
      for (int j = 0; j < n; ++j) onePixel(x + j);
      continue;
    }
    const __m128i samples = coverageSamples(lower + i, upper + i, w);
#if defined(QUARNFELL_RASTER_AVX2)
    if (wide) {
      if (plain)
        blendEightCoverageWide<false>(dst, samples, tintRb, tintGa);
      else
        blendEightCoverageWide<true>(dst, samples, tintRb, tintGa);
    } else
#endif
        if (plain) {
      blendEightCoverage<false>(dst, samples, tintRb, tintGa);
    } else {
      blendEightCoverage<true>(dst, samples, tintRb, tintGa);
    }
    if (n < 8) std::copy(copy, copy + n, row + x);
  }
}
#endif

// One row of a translated quad from pixel xa (the k-th from x0) to xb, `line` rows below y0, its texels
// read from `texels` (the texture's, or a glyph's coverage of the same size).
template <class Texel>
void drawTranslatedRow(Color32* row, int xa, int xb, const Translated& shift, int k, int line,
                       const Sampler& sampler, const Texel* texels, int stride, Color tint) {
  constexpr bool kCoverage = std::is_same_v<Texel, uint8_t>;
  const bool plain = isWhite(tint);
  const float tr = tint.r * tint.a, tg = tint.g * tint.a, tb = tint.b * tint.a;
  const int y0 = shift.row0 + shift.rowStep * line;
  const Texel* lower = texels + static_cast<ptrdiff_t>(sampler.row(y0)) * stride;
  const Texel* upper = texels + static_cast<ptrdiff_t>(sampler.row(y0 + 1)) * stride;
  const int column0 = shift.column0 + shift.columnStep * k;
  const int step = shift.columnStep;
  const bool copy = shift.wx == 0 && shift.wy == 0;
  // Pixels whose columns (and right neighbours, when sampling pairs) lie inside the quad's range.
  int insideLo = xa, insideHi = xa;
  insideColumns(xa, xb, column0, step, sampler.xLo, sampler.xHi - (copy ? 0 : 1), insideLo, insideHi);
  auto columnAt = [&](int x, bool inside) {
    const int column = column0 + step * (x - xa);
    return inside ? column : sampler.column(column);
  };
  if (copy) {
    auto copyPixels = [&](int from, int to, bool inside) {
      if constexpr (!kCoverage) {
        if (plain && inside && step == 1) {
          copyRun(row + from, lower + column0 + (from - xa), to - from);
          return;
        }
      }
      for (int x = from; x < to; ++x) {
        const Color32 c = texelAt(lower, columnAt(x, inside));
        if (plain) {
          blendTexel(row[x], c);
        } else if (c.a != 0) {
          const float a = c.a * (1.f / 255.f), kc = a * (1.f / 255.f);
          blend(row[x], {c.r * kc * tr, c.g * kc * tg, c.b * kc * tb, a * tint.a});
        }
      }
    };
    copyPixels(xa, insideLo, false);
    copyPixels(insideLo, insideHi, true);
    copyPixels(insideHi, xb, false);
    return;
  }
  const uint32_t wx = shift.wx, wy = shift.wy;
  const Weights weight(wx, wy);
  constexpr float kColour = 1.f / (65536.f * 255.f * 255.f), kAlpha = 1.f / (65536.f * 255.f);
#if defined(__SSE2__)
  const __m128i tintVector = tintLanes(tint);
  const __m128i tintRb = _mm_shuffle_epi32(_mm_shufflelo_epi16(tintVector, 0x08), 0x00);  // (r, b) pairs
  const __m128i tintGa = _mm_shuffle_epi32(_mm_shufflelo_epi16(tintVector, 0x0D), 0x00);  // (g, a) pairs
  const FourWeights fourWeights =
      FourWeights::of(_mm_set1_epi32(static_cast<int>(wx << 8)), _mm_set1_epi32(static_cast<int>(wy << 8)));
#endif
  auto samplePixel = [&](int x, int ca, int cb) {
    const Color32 c[4] = {texelAt(lower, ca), texelAt(lower, cb), texelAt(upper, ca), texelAt(upper, cb)};
#if defined(__SSE2__)
    if (row[x].a == 255) {
      const __m128i four = _mm_unpacklo_epi64(_mm_unpacklo_epi32(loadTexel(c[0]), loadTexel(c[1])),
                                              _mm_unpacklo_epi32(loadTexel(c[2]), loadTexel(c[3])));
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(four, _mm_setzero_si128())) & 0x8888) == 0x8888) return;
      if (plain)
        blendBilinearOpaque(row[x], four, wx << 8, wy << 8);
      else
        blendBilinearOpaque<true>(row[x], four, wx << 8, wy << 8, tintVector);
      return;
    }
#endif
    if ((c[0].a | c[1].a | c[2].a | c[3].a) == 0) return;  // most of a glyph's box
    Sampler::Sums sums{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      const uint32_t wa = weight[i] * c[i].a;
      sums.r += wa * c[i].r, sums.g += wa * c[i].g, sums.b += wa * c[i].b, sums.a += wa;
    }
    if (plain && row[x].a == 255) {
      blendSums(row[x], sums);
      return;
    }
    blend(row[x], {static_cast<float>(sums.r) * kColour * tr, static_cast<float>(sums.g) * kColour * tg,
                   static_cast<float>(sums.b) * kColour * tb, static_cast<float>(sums.a) * kAlpha * tint.a});
  };
  auto samplePixels = [&](int from, int to, bool inside) {
    int x = from;
#if defined(__SSE2__)
    // Four pixels read five neighbouring texels of each row; a glyph's margins are skipped four at a time.
    if (inside && step == 1) {
      if constexpr (!kCoverage) {
#if defined(QUARNFELL_RASTER_AVX2)
        if (hasAvx2()) {
          const int column = column0 + (x - xa);
          x = sampleEightAtATime(row, x, to, lower + column, upper + column, sampler.xHi + 1 - column,
                                 wx << 8, wy << 8, plain, tintRb, tintGa);
        }
#endif
        for (; x + 4 <= to && column0 + (x - xa) + 4 <= sampler.xHi; x += 4) {
          const int column = column0 + (x - xa);
          const __m128i tap[4] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + column)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + column + 1)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + column)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + column + 1))};
          if (allTransparent(tap)) continue;
          if (!allOpaque(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)))) {
            for (int j = 0; j < 4; ++j) samplePixel(x + j, column + j, column + j + 1);
          } else if (plain) {
            blendFour(row + x, tap, fourWeights);
          } else {
            blendFour<true>(row + x, tap, fourWeights, tintRb, tintGa);
          }
        }
      }
    }
#endif
    for (; x < to; ++x) {
      const int column = column0 + step * (x - xa);
      samplePixel(x, inside ? column : sampler.column(column),
                  inside ? column + 1 : sampler.column(column + 1));
    }
  };
#if defined(__SSE2__)
  if constexpr (kCoverage) {
    // The pads stand in for the clamped edge columns, so a whole row goes eight pixels at a time.
    const int lastRead = column0 + ((xb - xa + 7) / 8) * 8;
    if (step == 1 && sampler.xLo == 0 && sampler.xHi == sampler.w - 1 && column0 >= -CoverageMask::kPad &&
        lastRead < sampler.w + CoverageMask::kPad) {
      auto onePixel = [&](int x) {
        const int column = column0 + (x - xa);
        samplePixel(x, sampler.column(column), sampler.column(column + 1));
      };
      coverageRow(row, xa, xb, lower + column0, upper + column0, fourWeights, plain, tintRb, tintGa,
                  onePixel);
      return;
    }
  }
#endif
  samplePixels(xa, insideLo, false);
  samplePixels(insideLo, insideHi, true);
  samplePixels(insideHi, xb, false);
}

// The rows of a bilinear quad whose texel coordinates step by (dfx, dfy) a pixel, stepped in 16.16 fixed
// point; the caller keeps them inside +-30000 texels and clamps to the edge.
struct FixedRow {
  float dfx, dfy;
  float fxLo, fxHi, fyLo, fyHi;
};

// Where the 16.16 texel coordinates of one row stand at a pixel.
struct FixedStep {
  int32_t x, y;
};

// The texels of one row's pixels: the four around each pixel, clamped to the quad's texel range, or, in
// the row's interior, read as two adjacent pairs with no clamping at all.
struct FixedTexels {
  const Color32* pixels;
  int w;
  int32_t xLo, xHi, yLo, yHi;  // 16.16 bounds of the coordinates
  int columnLo, columnHi, rowLo, rowHi;

  struct Taps {
    const Color32* lower;
    const Color32* upper;
    int ca, cb;
    uint32_t fx, fy;  // 16-bit fractions
  };
  template <bool kInterior>
  [[gnu::always_inline]] Taps at(FixedStep p) const {
    if constexpr (kInterior) {
      const Color32* lower = pixels + static_cast<size_t>(p.y >> 16) * w;
      const int ix = p.x >> 16;
      return {lower,
              lower + w,
              ix,
              ix + 1,
              static_cast<uint32_t>(p.x) & 0xFFFF,
              static_cast<uint32_t>(p.y) & 0xFFFF};
    } else {
      const int32_t tx = std::clamp(p.x, xLo, xHi), ty = std::clamp(p.y, yLo, yHi);
      const int ix = tx >> 16, iy = ty >> 16;  // floor: the shift is arithmetic
      return {pixels + static_cast<size_t>(std::clamp(iy, rowLo, rowHi)) * w,
              pixels + static_cast<size_t>(std::clamp(iy + 1, rowLo, rowHi)) * w,
              std::clamp(ix, columnLo, columnHi),
              std::clamp(ix + 1, columnLo, columnHi),
              static_cast<uint32_t>(tx) & 0xFFFF,
              static_cast<uint32_t>(ty) & 0xFFFF};
    }
  }
};

// The integer sums of the four texels, 8-bit weights over colour times alpha.
[[gnu::always_inline]] inline void blendTapsExact(Color32& dst, const FixedTexels::Taps& t) {
  const Color32 c[4] = {t.lower[t.ca], t.lower[t.cb], t.upper[t.ca], t.upper[t.cb]};
  if ((c[0].a | c[1].a | c[2].a | c[3].a) == 0) return;
  const Weights weight(t.fx >> 8, t.fy >> 8);
  Sampler::Sums sums{0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const uint32_t wa = weight[i] * c[i].a;
    sums.r += wa * c[i].r, sums.g += wa * c[i].g, sums.b += wa * c[i].b, sums.a += wa;
  }
  if (dst.a == 255) {
    blendSums(dst, sums);
    return;
  }
  constexpr float kColour = 1.f / (65536.f * 255.f * 255.f), kAlpha = 1.f / (65536.f * 255.f);
  blend(dst, {static_cast<float>(sums.r) * kColour, static_cast<float>(sums.g) * kColour,
              static_cast<float>(sums.b) * kColour, static_cast<float>(sums.a) * kAlpha});
}

template <bool kInterior>
[[gnu::always_inline]] inline void drawFixedPixel(Color32& dst, FixedStep p, const FixedTexels& texels) {
  const FixedTexels::Taps t = texels.at<kInterior>(p);
#if defined(__SSE2__)
  if (dst.a == 255) {
    const __m128i lower = kInterior ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t.lower + t.ca))
                                    : _mm_unpacklo_epi32(loadTexel(t.lower[t.ca]), loadTexel(t.lower[t.cb]));
    const __m128i upper = kInterior ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t.upper + t.ca))
                                    : _mm_unpacklo_epi32(loadTexel(t.upper[t.ca]), loadTexel(t.upper[t.cb]));
    const __m128i four = _mm_unpacklo_epi64(lower, upper);
    // Alpha is every fourth byte; four transparent texels leave the pixel as it is.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(four, _mm_setzero_si128())) & 0x8888) != 0x8888)
      blendBilinearOpaque(dst, four, t.fx, t.fy);
    return;
  }
#endif
  blendTapsExact(dst, t);
}

#if defined(QUARNFELL_RASTER_AVX2)
// The index of each pixel's lower left texel from its 16.16 coordinates.
__attribute__((target("avx2"), always_inline)) inline __m256i texelIndex(__m256i posX, __m256i posY,
                                                                         __m256i width) {
  return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(posY, 16), width),
                          _mm256_srai_epi32(posX, 16));
}

// Texel i (lower left, lower right, upper left, upper right) of eight pixels into tap[i]: each pixel's
// lower pair of texels from `lower` (an index into the texels for each lane), its upper pair from `upper`.
__attribute__((target("avx2"), always_inline)) inline void loadPairs(const Color32* texels, __m256i lower,
                                                                     __m256i upper, __m256i* tap) {
  alignas(32) int32_t lowerAt[8], upperAt[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lowerAt), lower);
  _mm256_store_si256(reinterpret_cast<__m256i*>(upperAt), upper);
  __m128i lowerPairs[8], upperPairs[8];
#pragma GCC unroll 8
  for (int j = 0; j < 8; ++j) {
    lowerPairs[j] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + lowerAt[j]));
    upperPairs[j] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + upperAt[j]));
  }
  // Texel i of the eight pixels in one register.
  __m128i halves[8];
  transposePairs(lowerPairs, halves[0], halves[1]);
  transposePairs(lowerPairs + 4, halves[4], halves[5]);
  transposePairs(upperPairs, halves[2], halves[3]);
  transposePairs(upperPairs + 4, halves[6], halves[7]);
#pragma GCC unroll 4
  for (int i = 0; i < 4; ++i)
    tap[i] = _mm256_inserti128_si256(_mm256_castsi128_si256(halves[i]), halves[i + 4], 1);
}

// The same from the index of each pixel's lower left texel, with no clamping.
__attribute__((target("avx2"), always_inline)) inline void loadTaps(const FixedTexels& texels, __m256i index,
                                                                    __m256i* tap) {
  loadPairs(texels.pixels, index, _mm256_add_epi32(index, _mm256_set1_epi32(texels.w)), tap);
}

#endif

template <bool kInterior>
[[gnu::always_inline]] inline void drawFixedPixels(Color32* row, int xa, int xb, FixedStep p, FixedStep step,
                                                   const FixedTexels& texels) {
  int x = xa;
#if defined(__SSE2__)
  if constexpr (kInterior) {
    __m128i posX = _mm_set_epi32(p.x + 3 * step.x, p.x + 2 * step.x, p.x + step.x, p.x);
    __m128i posY = _mm_set_epi32(p.y + 3 * step.y, p.y + 2 * step.y, p.y + step.y, p.y);
    const __m128i stepX = _mm_set1_epi32(4 * step.x), stepY = _mm_set1_epi32(4 * step.y);
    for (; x + 4 <= xb; x += 4) {
      const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      if (allOpaque(under)) {
        // Texels (0, 1) and (2, 3) of each pixel, then texel i of the four pixels in one register.
        __m128i lowerPairs[4], upperPairs[4];
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
          const int32_t tx = p.x + j * step.x, ty = p.y + j * step.y;
          const Color32* lower = texels.pixels + static_cast<size_t>(ty >> 16) * texels.w + (tx >> 16);
          lowerPairs[j] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower));
          upperPairs[j] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + texels.w));
        }
        __m128i tap[4];
        transposePairs(lowerPairs, tap[0], tap[1]);
        transposePairs(upperPairs, tap[2], tap[3]);
        if (!allTransparent(tap))
          blendFour(row + x, tap,
                    FourWeights::of(_mm_and_si128(posX, _mm_set1_epi32(0xFFFF)),
                                    _mm_and_si128(posY, _mm_set1_epi32(0xFFFF))));
      } else {
        for (int j = 0; j < 4; ++j)
          drawFixedPixel<true>(row[x + j], {p.x + j * step.x, p.y + j * step.y}, texels);
      }
      p.x += 4 * step.x, p.y += 4 * step.y;
      posX = _mm_add_epi32(posX, stepX), posY = _mm_add_epi32(posY, stepY);
    }
  }
#endif
  for (; x < xb; ++x, p.x += step.x, p.y += step.y) drawFixedPixel<kInterior>(row[x], p, texels);
}

// Steps k in [kLo, kHi) at which start + k * step stays inside [lo, hi].
void narrowSteps(int64_t start, int64_t step, int64_t lo, int64_t hi, int& kLo, int& kHi) {
  // Floor of a / b for b > 0, in 32 bits when both fit: the common case, and a quicker division.
  auto floorDiv = [](int64_t a, int64_t b) -> int64_t {
    if (a >= INT32_MIN && a <= INT32_MAX && b <= INT32_MAX) {
      const auto a32 = static_cast<int32_t>(a), b32 = static_cast<int32_t>(b);
      return a32 / b32 - (a32 % b32 != 0 && a32 < 0 ? 1 : 0);
    }
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
  };
  if (step == 0) {
    if (start < lo || start > hi) kHi = kLo;
    return;
  }
  int64_t first = 0, last = 0;  // inclusive
  if (step > 0)
    first = -floorDiv(start - lo, step), last = floorDiv(hi - start, step);
  else
    first = -floorDiv(hi - start, -step), last = floorDiv(start - lo, -step);
  kLo = static_cast<int>(std::clamp<int64_t>(first, kLo, kHi));
  kHi = static_cast<int>(std::clamp<int64_t>(last + 1, kLo, kHi));
}

inline int32_t toFixed(float v) {
  return roundHalfAway(v * 65536.f);
}

// What every row of a quad shares in fixed point: its texels, the step a pixel, and the bounds within which
// a pixel's coordinates and both texels of each pair need no clamping.
struct FixedQuad {
  FixedTexels texels;
  FixedStep step;
  int64_t xMin, xMax, yMin, yMax;
  // Two texel columns and two rows or more: rows can then go whole eight pixels at a time.
  bool wholeRowLanes = false;
};

FixedQuad fixedQuad(const FixedRow& f, const Sampler& sampler) {
  // Copies: the rows written are bytes, which may alias anything the sampler holds.
  const FixedTexels texels{sampler.pixels,  sampler.w,   toFixed(f.fxLo), toFixed(f.fxHi), toFixed(f.fyLo),
                           toFixed(f.fyHi), sampler.xLo, sampler.xHi,     sampler.yLo,     sampler.yHi};
  return {texels,
          {toFixed(f.dfx), toFixed(f.dfy)},
          std::max<int64_t>(texels.xLo, int64_t{texels.columnLo} << 16),
          std::min<int64_t>(texels.xHi, (int64_t{texels.columnHi} << 16) - 1),
          std::max<int64_t>(texels.yLo, int64_t{texels.rowLo} << 16),
          std::min<int64_t>(texels.yHi, (int64_t{texels.rowHi} << 16) - 1),
          texels.columnHi > texels.columnLo && texels.rowHi > texels.rowLo};
}

#if defined(QUARNFELL_RASTER_AVX2)
// A quad's bounds as eight lanes each, for rows drawn whole eight pixels at a time.
struct WideBounds {
  __m256i xLo, xHi, yLo, yHi;            // 16.16 bounds of the coordinates
  __m256i columnLo, columnBelowHi;       // the first column, and the last that has a column after it
  __m256i rowLo, rowHi;                  // texel rows
  __m256i interiorLo[2], interiorHi[2];  // x and y bounds within which a pixel needs no clamping
};

__attribute__((target("avx2"), always_inline)) inline __m256i lanesOf(int64_t v) {
  return _mm256_set1_epi32(static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)));
}

__attribute__((target("avx2"), always_inline)) inline WideBounds wideBounds(const FixedQuad& q) {
  const FixedTexels& t = q.texels;
  return {_mm256_set1_epi32(t.xLo),           _mm256_set1_epi32(t.xHi),
          _mm256_set1_epi32(t.yLo),           _mm256_set1_epi32(t.yHi),
          _mm256_set1_epi32(t.columnLo),      _mm256_set1_epi32(t.columnHi - 1),
          _mm256_set1_epi32(t.rowLo),         _mm256_set1_epi32(t.rowHi),
          {lanesOf(q.xMin), lanesOf(q.yMin)}, {lanesOf(q.xMax), lanesOf(q.yMax)}};
}

// Whether all eight pixels lie where no texel needs clamping.
__attribute__((target("avx2"), always_inline)) inline bool allInterior(__m256i posX, __m256i posY,
                                                                       const WideBounds& b) {
  const __m256i outside = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpgt_epi32(b.interiorLo[0], posX), _mm256_cmpgt_epi32(posX, b.interiorHi[0])),
      _mm256_or_si256(_mm256_cmpgt_epi32(b.interiorLo[1], posY), _mm256_cmpgt_epi32(posY, b.interiorHi[1])));
  return _mm256_testz_si256(outside, outside);
}

// FixedTexels::at<false>'s four texels for eight pixels: the coordinates clamped to the quad's bounds
// (into tx, ty, whose low halves are then the weights), the rows clamped, and each pixel's pair of
// columns read from the clamped column of its left texel. A pixel left of the first column takes that
// column twice, one at or past the last takes the last twice. Needs two columns or more.
__attribute__((target("avx2"), always_inline)) inline void loadClampedTaps(const FixedTexels& texels,
                                                                           const WideBounds& b, __m256i posX,
                                                                           __m256i posY, __m256i width,
                                                                           __m256i& tx, __m256i& ty,
                                                                           __m256i* tap) {
  tx = _mm256_min_epi32(_mm256_max_epi32(posX, b.xLo), b.xHi);
  ty = _mm256_min_epi32(_mm256_max_epi32(posY, b.yLo), b.yHi);
  const __m256i ix = _mm256_srai_epi32(tx, 16), iy = _mm256_srai_epi32(ty, 16);
  const __m256i leftOfFirst = _mm256_cmpgt_epi32(b.columnLo, ix);
  const __m256i pastLast = _mm256_cmpgt_epi32(ix, b.columnBelowHi);
  const __m256i column = _mm256_min_epi32(_mm256_max_epi32(ix, b.columnLo), b.columnBelowHi);
  const __m256i lowerRow = _mm256_min_epi32(_mm256_max_epi32(iy, b.rowLo), b.rowHi);
  const __m256i upperRow =
      _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(iy, _mm256_set1_epi32(1)), b.rowLo), b.rowHi);
  __m256i pairs[4];
  loadPairs(texels.pixels, _mm256_add_epi32(_mm256_mullo_epi32(lowerRow, width), column),
            _mm256_add_epi32(_mm256_mullo_epi32(upperRow, width), column), pairs);
  for (int i = 0; i < 4; i += 2) {
    tap[i] = _mm256_blendv_epi8(pairs[i], pairs[i + 1], pastLast);
    tap[i + 1] = _mm256_blendv_epi8(pairs[i + 1], pairs[i], leftOfFirst);
  }
}

// A whole fixed-point row eight pixels at a time, from `start` at pixel xa: blocks inside the clamp-free
// bounds take loadTaps' unclamped pairs, the others clamp lane by lane, and a short last block is masked.
// The pixels are FixedTexels::at<false>'s with blendBilinearOpaque, as drawFixedPixel draws them.
__attribute__((target("avx2"))) void drawFixedRowWide(Color32* row, int xa, int xb, FixedStep start,
                                                      const FixedQuad& quad) {
  const WideBounds bounds = wideBounds(quad);
  const FixedTexels& texels = quad.texels;
  const FixedStep step = quad.step;
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i posX =
      _mm256_add_epi32(_mm256_set1_epi32(start.x), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step.x)));
  __m256i posY =
      _mm256_add_epi32(_mm256_set1_epi32(start.y), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(step.y)));
  const __m256i stepX = _mm256_set1_epi32(8 * step.x), stepY = _mm256_set1_epi32(8 * step.y);
  const __m256i width = _mm256_set1_epi32(texels.w);
  for (int x = xa; x < xb;
       x += 8, posX = _mm256_add_epi32(posX, stepX), posY = _mm256_add_epi32(posY, stepY)) {
    const int n = std::min(8, xb - x);
    const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lanes);
    auto* pixels = reinterpret_cast<int*>(row + x);
    const __m256i under = n == 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels))
                                 : _mm256_maskload_epi32(pixels, valid);
    // Missing lanes count as opaque; they are neither read nor written.
    if (!allOpaqueEight(_mm256_or_si256(under, _mm256_xor_si256(valid, _mm256_set1_epi32(-1))))) {
      for (int j = 0; j < n; ++j)
        drawFixedPixel<false>(row[x + j], {start.x + (x - xa + j) * step.x, start.y + (x - xa + j) * step.y},
                              texels);
      continue;
    }
    __m256i tap[4], tx = posX, ty = posY;
    if (n == 8 && allInterior(posX, posY, bounds))
      loadTaps(texels, texelIndex(posX, posY, width), tap);
    else
      loadClampedTaps(texels, bounds, posX, posY, width, tx, ty, tap);
    if (allTransparentEight(tap)) continue;
    const __m256i out = blendEight(tap, tx, ty, under);
    if (n == 8)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), out);
    else
      _mm256_maskstore_epi32(pixels, valid, out);
  }
}
#endif

// One row from texel coordinates (fx, fy) at pixel xa.
void drawFixedRow(Color32* row, int xa, int xb, float fx, float fy, const FixedQuad& quad) {
  const FixedTexels& texels = quad.texels;
  const FixedStep step = quad.step;
  const FixedStep start{toFixed(fx), toFixed(fy)};
#if defined(QUARNFELL_RASTER_AVX2)
  if (quad.wholeRowLanes && hasAvx2()) {
    drawFixedRowWide(row, xa, xb, start, quad);
    return;
  }
#endif
  // The interior: coordinates inside their bounds with both texels of each pair inside the quad's range.
  int kLo = 0, kHi = xb - xa;
  narrowSteps(start.x, step.x, quad.xMin, quad.xMax, kLo, kHi);
  narrowSteps(start.y, step.y, quad.yMin, quad.yMax, kLo, kHi);
  auto at = [&](int k) { return FixedStep{start.x + k * step.x, start.y + k * step.y}; };
  if (kLo >= kHi) {
    drawFixedPixels<false>(row, xa, xb, start, step, texels);
    return;
  }
  drawFixedPixels<false>(row, xa, xa + kLo, start, step, texels);
  drawFixedPixels<true>(row, xa + kLo, xa + kHi, at(kLo), step, texels);
  drawFixedPixels<false>(row, xa + kHi, xb, at(kHi), step, texels);
}

// A solid quad lays the same colour over every pixel, so over opaque pixels each channel's result depends
// on that channel alone: blend's answers for the 256 levels, looked up rather than worked out again.
struct SolidBlend {
  uint8_t r[256], g[256], b[256];
  explicit SolidBlend(Premul src) {
    for (int v = 0; v < 256; ++v) {
      Color32 c(static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v), 255);
      blend(c, src);
      r[v] = c.r, g[v] = c.g, b[v] = c.b;
    }
  }
  void over(Color32* row, int xa, int xb, Premul src) const {
    for (int x = xa; x < xb; ++x) {
      Color32& d = row[x];
      if (d.a == 255)
        d = Color32(r[d.r], g[d.g], b[d.b], 255);
      else
        blend(d, src);
    }
  }
};

// Below this many pixels in a band, working out the table costs more than it saves.
constexpr int64_t kSolidTablePixels = 2048;

// Glyphs on whole pixels: each coverage byte lands on one pixel, so a row is the ink laid over its pixels
// at that coverage. Untinted white takes the exact-copy blend's integers, (255 a + d (255 - a) + 127) / 255
// with a the coverage; a tint takes the tinted glyphs' 16-bit steps (a premultiplied sample of 1.0 = 65025
// scaled by tintLanes' 0.16 fractions), each flooring by at most a unit, so within a fiftieth of a level of
// the float blend and within one level once rounded. The lanes and maskPixel do the same integer steps, so
// a pixel comes out the same whichever draws it; pixels that are not opaque take the float blend the white
// texture takes.
struct MaskInk {
  bool plain = true;
  uint32_t r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0.16 fractions
  float tr = 1.f, tg = 1.f, tb = 1.f, ta = 1.f;
#if defined(__SSE2__)
  __m128i rb = _mm_setzero_si128(), ga = _mm_setzero_si128();  // (r, b) and (g, a) lane pairs
#endif

  static MaskInk of(Color tint) {
    auto fraction = [](float v) { return static_cast<uint32_t>(roundUp(std::clamp(v, 0.f, 1.f) * 65535.f)); };
    MaskInk ink;
    ink.plain = isWhite(tint);
    ink.tr = tint.r * tint.a, ink.tg = tint.g * tint.a, ink.tb = tint.b * tint.a, ink.ta = tint.a;
    ink.r = fraction(ink.tr), ink.g = fraction(ink.tg), ink.b = fraction(ink.tb), ink.a = fraction(tint.a);
#if defined(__SSE2__)
    ink.rb = _mm_set1_epi32(static_cast<int>(ink.r | ink.b << 16));
    ink.ga = _mm_set1_epi32(static_cast<int>(ink.g | ink.a << 16));
#endif
    return ink;
  }
};

inline uint32_t mulHigh16(uint32_t x, uint32_t y) {
  return (x * y) >> 16;
}

// (v + 127) / 255 as the lanes work it out: (z + 1 + z / 256) / 256 with z = v + 127, exact below 65280.
inline uint8_t levelOf(uint32_t v) {
  const uint32_t z = v + 127;
  return static_cast<uint8_t>((z + 1 + (z >> 8)) >> 8);
}

[[gnu::always_inline]] inline void maskPixel(Color32& dst, uint8_t coverage, const MaskInk& ink) {
  if (coverage == 0) return;
  if (dst.a == 255) {
    if (ink.plain) {
      const uint32_t keep = 255u - coverage, white = 255u * coverage;
      dst = Color32(levelOf(white + dst.r * keep), levelOf(white + dst.g * keep),
                    levelOf(white + dst.b * keep), 255);
      return;
    }
    const uint32_t sample = 255u * coverage, keep = 65025u - mulHigh16(sample, ink.a);
    auto channel = [&](uint32_t tint, uint8_t d) {
      return levelOf(mulHigh16(sample, tint) + mulHigh16(d * 257u, keep));
    };
    dst = Color32(channel(ink.r, dst.r), channel(ink.g, dst.g), channel(ink.b, dst.b), 255);
    return;
  }
  if (ink.plain) {
    blendTexel(dst, Color32(255, 255, 255, coverage));
    return;
  }
  const Color32 c(255, 255, 255, coverage);
  const float a = c.a * (1.f / 255.f), kc = a * (1.f / 255.f);
  blend(dst, {c.r * kc * ink.tr, c.g * kc * ink.tg, c.b * kc * ink.tb, a * ink.ta});
}

#if defined(__SSE2__)
// Untinted white at coverage (each pixel's in both halves of its 32-bit lane) over four opaque pixels.
[[gnu::always_inline]] inline void maskFourPlain(Color32* dst, __m128i coverage) {
  const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i white = _mm_sub_epi16(_mm_slli_epi16(coverage, 8), coverage);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), coverage);
  auto channels = [&](__m128i under) {
    const __m128i z = _mm_add_epi16(_mm_add_epi16(white, _mm_mullo_epi16(under, keep)), _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(z, _mm_set1_epi16(1)), _mm_srli_epi16(z, 8)), 8);
  };
  const __m128i out = _mm_or_si128(
      _mm_or_si128(channels(_mm_and_si128(d, lowBytes)), _mm_slli_epi16(channels(_mm_srli_epi16(d, 8)), 8)),
      _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

// Eight opaque pixels at coverage (one 16-bit lane each), four at a time.
[[gnu::always_inline]] inline void maskEightNarrow(Color32* dst, __m128i coverage, const MaskInk& ink) {
  const __m128i halves[2] = {_mm_unpacklo_epi16(coverage, coverage), _mm_unpackhi_epi16(coverage, coverage)};
  for (int h = 0; h < 2; ++h) {
    if (ink.plain) {
      maskFourPlain(dst + 4 * h, halves[h]);
      continue;
    }
    const __m128i sample = _mm_mullo_epi16(halves[h], _mm_set1_epi16(255));
    blendFourSamples(dst + 4 * h, _mm_mulhi_epu16(sample, ink.rb), _mm_mulhi_epu16(sample, ink.ga));
  }
}

inline __m128i coverageLanes(uint64_t bits) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&bits)), _mm_setzero_si128());
}
#endif

#if defined(QUARNFELL_RASTER_AVX2)
// One channel of each (lane pair of) maskFourPlain's sums, eight pixels.
__attribute__((target("avx2"), always_inline)) inline __m256i plainLevels(__m256i white, __m256i under,
                                                                          __m256i keep) {
  const __m256i z =
      _mm256_add_epi16(_mm256_add_epi16(white, _mm256_mullo_epi16(under, keep)), _mm256_set1_epi16(127));
  return _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(z, _mm256_set1_epi16(1)), _mm256_srli_epi16(z, 8)), 8);
}

// maskEightNarrow with eight lanes, over the pixels `under` (the eight at dst); rb and ga are the ink's
// lane pairs.
__attribute__((target("avx2"), always_inline)) inline void maskEightWide(Color32* dst, __m256i under,
                                                                         __m128i coverage, bool plain,
                                                                         __m256i rb, __m256i ga) {
  auto* pixels = reinterpret_cast<__m256i*>(dst);
  const __m256i pairs =
      _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi16(coverage, coverage)),
                              _mm_unpackhi_epi16(coverage, coverage), 1);
  if (!plain) {
    const __m256i sample = _mm256_mullo_epi16(pairs, _mm256_set1_epi16(255));
    const __m256i src[2] = {_mm256_mulhi_epu16(sample, rb), _mm256_mulhi_epu16(sample, ga)};
    _mm256_storeu_si256(pixels, blendEightSamples(src, under));
    return;
  }
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i white = _mm256_sub_epi16(_mm256_slli_epi16(pairs, 8), pairs);
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), pairs);
  const __m256i outRb = plainLevels(white, _mm256_and_si256(under, lowBytes), keep),
                outGa = plainLevels(white, _mm256_srli_epi16(under, 8), keep);
  _mm256_storeu_si256(pixels, _mm256_or_si256(_mm256_or_si256(outRb, _mm256_slli_epi16(outGa, 8)),
                                              _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
}
#endif

// A glyph's rows inside a band: `rows` rows of n pixels from dst, frame rows `pitch` pixels apart, and
// their coverage from `coverage`, mask rows `coverageStep` bytes apart. Each row's coverage stays readable
// seven bytes past its end (the mask's pads), and `room` pixels from each row's dst are this band's to
// read and write. Eight pixels a step: blocks with no coverage are skipped; a short last block runs on
// over the room with no coverage past the row's end, which leaves an opaque pixel as it was; blocks
// without the room or over pixels that are not all opaque go a pixel at a time.
struct MaskRows {
  Color32* dst = nullptr;
  ptrdiff_t pitch = 0;
  const uint8_t* coverage = nullptr;
  ptrdiff_t coverageStep = 0;
  int rows = 0, n = 0, room = 0;

  Color32* pixelRow(int row) const { return dst + row * pitch; }
  const uint8_t* coverageRow(int row) const { return coverage + row * coverageStep; }
};

void maskPixels(Color32* dst, const uint8_t* coverage, int n, const MaskInk& ink) {
  for (int x = 0; x < n; ++x) maskPixel(dst[x], coverage[x], ink);
}

// The block at x's coverage as eight bytes, none past the row's end n.
inline uint64_t blockCoverage(const uint8_t* coverage, int x, int n) {
  uint64_t bits = 0;
  std::memcpy(&bits, coverage + x, sizeof bits);
  return n - x < 8 ? bits & ((uint64_t{1} << (8 * (n - x))) - 1) : bits;
}

constexpr uint64_t kFullBlock = ~uint64_t{0};

#if defined(__SSE2__)
void maskRowsNarrow(const MaskRows& m, const MaskInk& ink) {
  for (int row = 0; row < m.rows; ++row) {
    Color32* dst = m.pixelRow(row);
    const uint8_t* coverage = m.coverageRow(row);
    for (int x = 0; x < m.n; x += 8) {
      const uint64_t bits = blockCoverage(coverage, x, m.n);
      if (bits == 0) continue;
      if (ink.plain && bits == kFullBlock) {  // solid white whatever lies under it
        fillPixels(dst + x, 8, Color32(255, 255, 255, 255));
        continue;
      }
      if (x + 8 > m.room || !allOpaqueEightNarrow(dst + x)) {
        maskPixels(dst + x, coverage + x, std::min(8, m.n - x), ink);
        continue;
      }
      maskEightNarrow(dst + x, coverageLanes(bits), ink);
    }
  }
}
#endif

#if defined(QUARNFELL_RASTER_AVX2)
__attribute__((target("avx2"))) void maskRowsWide(const MaskRows& m, const MaskInk& ink) {
  const __m256i rb = _mm256_broadcastsi128_si256(ink.rb), ga = _mm256_broadcastsi128_si256(ink.ga);
  const __m256i white = _mm256_set1_epi32(-1);
  for (int row = 0; row < m.rows; ++row) {
    Color32* dst = m.pixelRow(row);
    const uint8_t* coverage = m.coverageRow(row);
    for (int x = 0; x < m.n; x += 8) {
      const uint64_t bits = blockCoverage(coverage, x, m.n);
      if (bits == 0) continue;
      auto* pixels = reinterpret_cast<__m256i*>(dst + x);
      if (ink.plain && bits == kFullBlock) {
        _mm256_storeu_si256(pixels, white);
        continue;
      }
      const __m256i under = x + 8 > m.room ? _mm256_setzero_si256() : _mm256_loadu_si256(pixels);
      if (x + 8 > m.room || !allOpaqueEight(under)) {
        maskPixels(dst + x, coverage + x, std::min(8, m.n - x), ink);
        continue;
      }
      maskEightWide(dst + x, under, coverageLanes(bits), ink.plain, rb, ga);
    }
  }
}
#endif

// The rows of a glyph on whole pixels inside the band: per glyph the ink, the first column and the rows'
// steps, per row only the two row pointers.
void drawWholePixelMask(Frame& frame, const PlacedQuad& placed, int bandY0, int bandY1) {
  const Quad& q = *placed.quad;
  if (q.tint.a <= 0.f) return;
  const int y0 = std::max(placed.y0, bandY0), y1 = std::min(placed.y1, bandY1);
  if (y0 >= y1) return;
  const CoverageMask& mask = *q.mask;
  const WholePixelMask& at = *placed.wholePixels;
  const MaskInk ink = MaskInk::of(q.tint);
  MaskRows m;
  m.dst = &frame.at(placed.x0, y0);
  m.pitch = frame.width;
  m.coverage = mask.row((y0 - at.row0Y) * at.rowStep) + (placed.x0 - at.column0X);
  m.coverageStep = static_cast<ptrdiff_t>(at.rowStep) * mask.stride();
  m.rows = y1 - y0;
  m.n = placed.x1 - placed.x0;
  m.room = frame.width - placed.x0;
#if defined(QUARNFELL_RASTER_AVX2)
  if (hasAvx2()) {
    maskRowsWide(m, ink);
    return;
  }
#endif
#if defined(__SSE2__)
  maskRowsNarrow(m, ink);
#else
  for (int row = 0; row < m.rows; ++row) maskPixels(m.pixelRow(row), m.coverageRow(row), m.n, ink);
#endif
}

// A glyph drawn unrotated at one texel per pixel moves by under half a pixel onto whole pixels, so each
// coverage byte lands on one pixel: its texel box and its pixel box agree. Flipped across, or cut from a
// larger texture, it keeps the general path.
std::optional<WholePixelMask> snapToWholePixels(const Quad& quad, Affine2& place) {
  const CoverageMask* mask = quad.mask.get();
  if (!mask || !quad.texture || quad.radial || quad.grey) return std::nullopt;
  if (mask->width != quad.texture->width() || mask->height != quad.texture->height() || mask->width <= 0 ||
      mask->height <= 0 || mask->alpha.size() != static_cast<size_t>(mask->stride()) * mask->height)
    return std::nullopt;
  if (quad.uv.x != 0.f || quad.uv.y != 0.f || quad.uv.width != 1.f || quad.uv.height != 1.f)
    return std::nullopt;
  const Rect& r = quad.local;
  const float across = r.width * place.ex.x, down = r.height * place.ey.y;  // frame pixels
  // Drift over the glyph under a hundredth of a pixel, as the unscaled path allows.
  constexpr float kSlack = 0.01f;
  if (std::fabs(across - static_cast<float>(mask->width)) > kSlack ||
      std::fabs(std::fabs(down) - static_cast<float>(mask->height)) > kSlack ||
      std::fabs(r.width * place.ex.y) > kSlack || std::fabs(r.height * place.ey.x) > kSlack)
    return std::nullopt;
  const bool upward = down < 0.f;  // local y up the frame: the mask's row 0 (its bottom) is the lowest
  const Vector2 topLeft = place.apply(r.xMin(), upward ? r.yMax() : r.yMin());
  constexpr float kRange = 1e7f;
  if (!(std::fabs(topLeft.x) < kRange && std::fabs(topLeft.y) < kRange)) return std::nullopt;
  const float x = std::floor(topLeft.x + 0.5f), y = std::floor(topLeft.y + 0.5f);
  place.origin.x += x - topLeft.x;
  place.origin.y += y - topLeft.y;
  WholePixelMask at;
  at.column0X = static_cast<int>(x);
  at.rowStep = upward ? -1 : 1;
  at.row0Y = upward ? static_cast<int>(y) + mask->height - 1 : static_cast<int>(y);
  return at;
}

#if defined(QUARNFELL_RASTER_AVX2)
// fillPixels' run thirty-two bytes a store: the camera's clear of a band, most of a text frame's stores.
__attribute__((target("avx2"))) size_t fillWide(Color32* pixels, size_t count, uint32_t bits) {
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(bits));
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), eight);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i + 8), eight);
  }
  return i;
}
#endif
}  // namespace

void fillPixels(Color32* pixels, size_t count, Color32 color) {
  size_t i = 0;
#if defined(QUARNFELL_RASTER_AVX2)
  if (count >= 16 && hasAvx2()) {
    uint32_t bits;
    std::memcpy(&bits, &color, sizeof bits);
    i = fillWide(pixels, count, bits);
  }
#endif
#if defined(__SSE2__)
  uint32_t bits;
  std::memcpy(&bits, &color, sizeof bits);
  const __m128i four = _mm_set1_epi32(static_cast<int>(bits));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), four);
#endif
  for (; i < count; ++i) pixels[i] = color;
}

std::optional<PlacedQuad> placeQuad(const Quad& quad, const Affine2& given, RectInt area) {
  Affine2 place = given;
  const std::optional<WholePixelMask> wholePixels = snapToWholePixels(quad, place);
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
  if (wholePixels) {  // its box exactly, whichever way the corners' sums rounded
    const int top =
        wholePixels->rowStep < 0 ? wholePixels->row0Y - quad.mask->height + 1 : wholePixels->row0Y;
    out.x0 = std::max(area.x, wholePixels->column0X);
    out.y0 = std::max(area.y, top);
    out.x1 = std::min(area.x + area.width, wholePixels->column0X + quad.mask->width);
    out.y1 = std::min(area.y + area.height, top + quad.mask->height);
    out.wholePixels = wholePixels;
  }
  if (out.x0 >= out.x1 || out.y0 >= out.y1) return std::nullopt;
  return out;
}

void drawQuad(Frame& frame, const PlacedQuad& placed, int bandY0, int bandY1) {
  const Quad& q = *placed.quad;
  if (placed.wholePixels && q.mask) {
    drawWholePixelMask(frame, placed, bandY0, bandY1);
    return;
  }
  const Rect& r = q.local;
  QuadGeometry g;
  g.o = placed.place.apply(r.xMin(), r.yMin());
  g.u = placed.place.apply(r.xMax(), r.yMin()) - g.o;
  g.v = placed.place.apply(r.xMin(), r.yMax()) - g.o;
  const float det = g.u.x * g.v.y - g.u.y * g.v.x;
  if (std::fabs(det) < 1e-12f) return;
  g.inv = 1.f / det;
  g.dsdx = g.v.y * g.inv, g.dtdx = -g.u.y * g.inv;
  g.dsdy = -g.v.x * g.inv, g.dtdy = g.u.x * g.inv;
  const Color tint = q.tint;
  if (tint.a <= 0.f) return;
  const bool textured = q.texture && q.texture->width() > 0 && q.texture->height() > 0;
  const Sampler sampler = textured ? samplerFor(q) : Sampler{};
  const std::optional<Translated> shift =
      textured && !q.radial && !q.grey ? translated(g, q, placed, sampler.point) : std::nullopt;
  // A glyph's coverage stands in for its white texture where the texels are read one for one.
  const CoverageMask* coverage =
      shift && q.mask && q.mask->width == sampler.w && q.mask->height == sampler.h &&
              q.mask->alpha.size() == static_cast<size_t>(q.mask->stride()) * sampler.h
          ? q.mask.get()
          : nullptr;
  const bool plain = isWhite(tint);
  const float tr = tint.r * tint.a, tg = tint.g * tint.a, tb = tint.b * tint.a;
  // Texel coordinates (between texel centres) of s and t: x = texelX0 + s * texelW.
  const float texelW = q.uv.width * static_cast<float>(sampler.w),
              texelH = q.uv.height * static_cast<float>(sampler.h);
  const float texelX0 = q.uv.x * static_cast<float>(sampler.w) - 0.5f,
              texelY0 = q.uv.y * static_cast<float>(sampler.h) - 0.5f;
  const float fxLo = std::min(texelX0, texelX0 + texelW), fxHi = std::max(texelX0, texelX0 + texelW);
  const float fyLo = std::min(texelY0, texelY0 + texelH), fyHi = std::max(texelY0, texelY0 + texelH);
  const int y0 = std::max(placed.y0, bandY0), y1 = std::min(placed.y1, bandY1);
  const Premul solid{tr, tg, tb, tint.a};
  std::optional<SolidBlend> solidTable;
  std::optional<FixedQuad> fixed;  // made at the first row drawn in fixed point
  if (!textured && !q.radial && !q.grey && tint.a < 1.f &&
      int64_t{placed.x1 - placed.x0} * std::max(0, y1 - y0) >= kSolidTablePixels)
    solidTable.emplace(solid);
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float px0 = static_cast<float>(placed.x0) + 0.5f;
    const float s0 = g.s(px0, py), t0 = g.t(px0, py);
    float lo = 0.f, hi = static_cast<float>(placed.x1 - placed.x0);
    if (!rowSpan(s0, g.dsdx, t0, g.dtdx, lo, hi)) continue;
    const int xa = placed.x0 + std::max(0, static_cast<int>(std::ceil(lo)));
    const int xb = std::min(placed.x1, placed.x0 + static_cast<int>(std::ceil(hi)));
    Color32* row = &frame.at(0, y);
    if (shift) {
      if (coverage)
        drawTranslatedRow(row, xa, xb, *shift, xa - placed.x0, y - placed.y0, sampler, coverage->row(0),
                          coverage->stride(), q.tint);
      else
        drawTranslatedRow(row, xa, xb, *shift, xa - placed.x0, y - placed.y0, sampler, sampler.pixels,
                          sampler.w, q.tint);
      continue;
    }
    if (textured && !sampler.point && !q.radial && !q.grey) {
      // Texel coordinates step linearly along the row; clamping them is clamping s and t to 0..1.
      const float k0 = static_cast<float>(xa - placed.x0);
      const float fx0 = texelX0 + (s0 + k0 * g.dsdx) * texelW, fy0 = texelY0 + (t0 + k0 * g.dtdx) * texelH;
      const float dfx = g.dsdx * texelW, dfy = g.dtdx * texelH;
      const float last = static_cast<float>(xb - 1 - xa);
      constexpr float kFixedRange = 30000.f;
      if (plain && !sampler.repeat && std::fabs(fx0) < kFixedRange && std::fabs(fy0) < kFixedRange &&
          std::fabs(fx0 + last * dfx) < kFixedRange && std::fabs(fy0 + last * dfy) < kFixedRange) {
        if (!fixed) fixed = fixedQuad({dfx, dfy, fxLo, fxHi, fyLo, fyHi}, sampler);
        drawFixedRow(row, xa, xb, fx0, fy0, *fixed);
        continue;
      }
      for (int x = xa; x < xb; ++x) {
        const float k = static_cast<float>(x - xa);
        const float fx = std::clamp(fx0 + k * dfx, fxLo, fxHi), fy = std::clamp(fy0 + k * dfy, fyLo, fyHi);
        if (plain && row[x].a == 255) {
          blendSums(row[x], sampler.bilinearSums(fx, fy));
          continue;
        }
        const Premul c = sampler.bilinear(fx, fy);
        blend(row[x], {c.r * tr, c.g * tg, c.b * tb, c.a * tint.a});
      }
      continue;
    }
    if (solidTable) {
      solidTable->over(row, xa, xb, solid);
      continue;
    }
    for (int x = xa; x < xb; ++x) {
      const float k = static_cast<float>(x - placed.x0);
      const float s = std::clamp(s0 + k * g.dsdx, 0.f, 1.f), t = std::clamp(t0 + k * g.dtdx, 0.f, 1.f);
      if (q.radial && !insideRadial(*q.radial, s, t)) continue;
      Premul c{1.f, 1.f, 1.f, 1.f};
      if (textured) c = sampler.at(q.uv.x + s * q.uv.width, q.uv.y + t * q.uv.height);
      if (q.grey) {
        const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r = c.g = c.b = l;
      }
      blend(row[x], {c.r * tr, c.g * tg, c.b * tb, c.a * tint.a});
    }
  }
}

void allowWideLanes(bool allowed) {
#if defined(QUARNFELL_RASTER_AVX2)
  wideLanesAllowed.store(allowed, std::memory_order_relaxed);
#else
  (void)allowed;
#endif
}

}  // namespace engine::render
