// The rasteriser's shortcuts (copies of unscaled quads, constant weights for quads shifted by part of a
// pixel, fixed-point stepping, 16-bit blends over opaque pixels, one or four pixels at a time, runs of
// opaque or transparent texels) against a plain float reference that samples and blends every pixel the
// long way: same coverage, same colours within rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/render/CoverageMask.h"
#include "engine/render/Rasterizer.h"

namespace quarnfell_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::RectInt;
using engine::Vector2;
using engine::render::Affine2;
using engine::render::Frame;
using engine::render::Quad;

// Channels from 0 to 1, with the colour already multiplied by alpha. The reference filters and
// tints in this form and divides by alpha again only when it stores a pixel.
struct Rgba {
  float r, g, b, a;
};

// Texel (x, y) premultiplied, clamped to the quad's texel range or wrapped.
Rgba texel(const engine::Texture2D& tex, int x, int y, const RectInt& range, bool repeat) {
  // Brings a texel index back into the texture. Repeating adds the size before the second
  // remainder because % keeps the sign in C++: for a size of 12, -1 gives -1, then 11. Without
  // repeat the index stops at the edges of the quad's own range, both inclusive, which is why the
  // callers pass yMax() - 1 and xMax() - 1.
  auto fold = [&](int i, int lo, int hi, int size) {
    if (repeat) return ((i % size) + size) % size;
    return std::clamp(i, lo, hi);
  };
  const Color32 c =
      tex.pixelData()[static_cast<size_t>(fold(y, range.y, range.yMax() - 1, tex.height())) * tex.width() +
                      fold(x, range.x, range.xMax() - 1, tex.width())];
  // Multiplying before filtering keeps the hidden colour of clear texels from leaking into their
  // neighbours.
  const float a = c.a / 255.f;
  return {c.r / 255.f * a, c.g / 255.f * a, c.b / 255.f * a, a};
}

Rgba sample(const engine::Texture2D& tex, float u, float v, const RectInt& range) {
  const bool repeat = tex.wrapMode() == engine::TextureWrapMode::Repeat;
  // From 0..1 to texel units. A value outside that range is fine, as texel() wraps or clamps it.
  const float fx = u * static_cast<float>(tex.width()), fy = v * static_cast<float>(tex.height());
  if (tex.filterMode() == engine::FilterMode::Point)
    return texel(tex, static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)), range, repeat);
  // Texel centres lie at half units, so the four neighbours are found half a texel back: at fx =
  // 3.5 the result is texel 3 alone, with tx = 0. floor() matters below zero: fx = 0.2 gives -0.3,
  // so x = -1 and tx = 0.7, where a plain cast would give x = 0 and a negative weight.
  const float sx = fx - 0.5f, sy = fy - 0.5f;
  const int x = static_cast<int>(std::floor(sx)), y = static_cast<int>(std::floor(sy));
  const float tx = sx - static_cast<float>(x), ty = sy - static_cast<float>(y);
  const Rgba p = texel(tex, x, y, range, repeat), q = texel(tex, x + 1, y, range, repeat);
  const Rgba r = texel(tex, x, y + 1, range, repeat), s = texel(tex, x + 1, y + 1, range, repeat);
  // Blends along x in both rows, then between the rows.
  auto mix = [&](float a, float b, float c, float d) {
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
  };
  return {mix(p.r, q.r, r.r, s.r), mix(p.g, q.g, r.g, s.g), mix(p.b, q.b, r.b, s.b), mix(p.a, q.a, r.a, s.a)};
}

// Source-over blending. The source comes premultiplied, but the frame stores plain colour, so the
// sum is divided by the resulting alpha before it is stored.
void blendReference(Color32& dst, Rgba src) {
  // Besides saving work, this avoids dividing zero by zero when the pixel below is clear as well.
  if (src.a <= 0.f) return;
  // The share of the old pixel that stays. Half-covered white over opaque black keeps 0.5, so outA
  // = 1 and a channel becomes 0.5 * 255 = 127.5, stored as 128. Over a clear pixel keep is 0, and
  // dividing by outA gives back the source's own colour.
  const float keep = dst.a / 255.f * (1.f - src.a);
  const float outA = src.a + keep;
  auto channel = [&](float s, uint8_t d) {
    return static_cast<uint8_t>(std::lround(std::clamp((s + d / 255.f * keep) / outA * 255.f, 0.f, 255.f)));
  };
  dst = Color32(channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b),
                static_cast<uint8_t>(std::lround(std::min(outA, 1.f) * 255.f)));
}

// The quad drawn the long way: every pixel centre inside it sampled in float and blended.
void drawReference(Frame& frame, const Quad& q, const Affine2& place) {
  // The quad as a corner and two edge vectors in frame pixels. Any turn, flip or scale fits this
  // form, so the reference needs no special cases.
  const Vector2 o = place.apply(q.local.xMin(), q.local.yMin());
  const Vector2 u = place.apply(q.local.xMax(), q.local.yMin()) - o;
  const Vector2 v = place.apply(q.local.xMin(), q.local.yMax()) - o;
  // Twice the signed area of the triangle between the edges; its sign follows the mirroring. It
  // must not be zero, so every case needs a quad with some area.
  const float det = u.x * v.y - u.y * v.x;
  const engine::Texture2D& tex = *q.texture;
  const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
  // The texels the uv rect touches, as a half-open range that bilinear filtering may not leave.
  // min and max allow for uv rects that run backwards, and the 0.001 keeps float noise on an exact
  // boundary from adding a texel: 0.25 to 0.75 of 12 texels gives 3 to 9, so texels 3..8. The
  // lower bound on x1 keeps at least one texel.
  const int x0 = std::clamp(static_cast<int>(std::floor(std::min(q.uv.xMin(), q.uv.xMax()) * w + 0.001f)), 0,
                            tex.width() - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(q.uv.xMin(), q.uv.xMax()) * w - 0.001f)),
                            x0 + 1, tex.width());
  const int y0 = std::clamp(static_cast<int>(std::floor(std::min(q.uv.yMin(), q.uv.yMax()) * h + 0.001f)), 0,
                            tex.height() - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(q.uv.yMin(), q.uv.yMax()) * h - 0.001f)),
                            y0 + 1, tex.height());
  const RectInt range(x0, y0, x1 - x0, y1 - y0);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      // Pixels are tested at their centres, relative to the quad's corner.
      const float px = static_cast<float>(x) + 0.5f - o.x, py = static_cast<float>(y) + 0.5f - o.y;
      // Solves p = s * u + t * v by Cramer's rule, so s and t are the position along each edge
      // from 0 to 1.
      const float s = (px * v.y - py * v.x) / det, t = (u.x * py - u.y * px) / det;
      // Half-open, so a centre right on an edge shared by two quads belongs to one of them and is
      // not blended twice.
      if (s < 0.f || s >= 1.f || t < 0.f || t >= 1.f) continue;
      const Rgba c = sample(tex, q.uv.x + s * q.uv.width, q.uv.y + t * q.uv.height, range);
      const Color k = q.tint;
      // The sample is premultiplied, so each colour channel takes the tint's alpha as well as its
      // colour, while alpha takes only the alpha.
      blendReference(frame.at(x, y), {c.r * k.r * k.a, c.g * k.g * k.a, c.b * k.b * k.a, c.a * k.a});
    }
}

// A texture with no two neighbours alike and some see-through texels.
std::shared_ptr<engine::Texture2D> busy(int w, int h) {
  // Colours wrap at 256 and alpha is 0, 128 or 255. Clear texels keep a strong colour, such as red
  // 185 at (5, 0), so a filter that fails to weight by alpha is caught.
  auto tex = std::make_shared<engine::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->setPixel32(x, y,
                      Color32(static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(y * 53 + 7),
                              static_cast<uint8_t>((x * y * 29) & 255),
                              (x + 2 * y) % 5 == 0 ? 0
                              : (x + y) % 3 == 0   ? 128
                                                   : 255));
  return tex;
}

// Blocks: runs of four columns, opaque, transparent and mixed in turn, as the shortcuts that take four
// texels or pixels at once see them.
std::shared_ptr<engine::Texture2D> blocks(int w, int h) {
  auto tex = busy(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color32 c = tex->getPixel32(x, y);
      // In row 0, columns 0..3 are opaque, 4..7 clear and 8..11 keep the mixed alpha. Every three
      // rows the pattern moves on by one block.
      const int run = (x / 4 + y / 3) % 3;
      if (run == 0) c.a = 255;
      if (run == 1) c = Color32(0, 0, 0, 0);
      tex->setPixel32(x, y, c);
    }
  return tex;
}

enum class Texels { Busy, Blocks };
enum class Backdrop { Even, Striped };  // Striped: every third column half seen through

// One way of placing and drawing the test texture. The instances list their values by position, so
// the order of the fields matters and a new one belongs at the end, with a default.
struct Case {
  std::string name;
  Affine2 place;
  Rect uv{0.f, 0.f, 1.f, 1.f};
  Color tint = Color::white();
  engine::FilterMode filter = engine::FilterMode::Bilinear;
  engine::TextureWrapMode wrap = engine::TextureWrapMode::Clamp;
  Color32 background{20, 40, 60, 255};
  Texels texels = Texels::Busy;
  Backdrop backdrop = Backdrop::Even;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// the namespace of Case. Without it a failure shows raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Origin is where local (0, 0) lands in the frame; ex and ey are the pixels moved for one local
// unit along x and y. An ey of (0, -1) draws the texture upright, since frame rows count
// downwards.
Affine2 affine(Vector2 origin, Vector2 ex, Vector2 ey) {
  Affine2 a;
  a.origin = origin;
  a.ex = ex;
  a.ey = ey;
  return a;
}

// Every channel differs and alpha is below 1, so swapped channels or a tint applied without its
// alpha change the result.
const Color kTint{1.f, 0.5f, 0.25f, 0.8f};
const Color32 kClear{0, 0, 0, 0};
// Neither opaque nor clear, so blending has to divide by the resulting alpha.
const Color32 kHalfSeen{200, 100, 50, 120};

class RasterizerTest : public ::testing::TestWithParam<Case> {};

// Draws one quad with the reference and with the rasteriser, in both lane widths, and lets no
// channel differ by more than two levels. The reference is drawn once, as it does not depend on
// the lanes.
TEST_P(RasterizerTest, DrawsWhatTheFloatReferenceDraws) {
  const Case& c = GetParam();
  auto tex = c.texels == Texels::Blocks ? blocks(12, 10) : busy(12, 10);
  tex->setFilterMode(c.filter);
  tex->setWrapMode(c.wrap);
  Quad q;
  q.local = Rect(0.f, 0.f, 12.f, 10.f);  // one unit a texel
  q.texture = tex;
  q.uv = c.uv;
  q.tint = c.tint;
  Frame actual(32, 28), expected(32, 28);
  actual.fill(c.background);
  if (c.backdrop == Backdrop::Striped)
    for (int y = 0; y < actual.height; ++y)
      for (int x = 2; x < actual.width; x += 3) actual.at(x, y) = kHalfSeen;
  // Both frames start from the same pixels, and a copy is kept for the second round.
  expected = actual;
  const Frame backdrop = actual;
  // Gives no value when there is nothing to draw, so each case must reach into the 32 x 28 frame.
  auto placed = engine::render::placeQuad(q, c.place, RectInt(0, 0, 32, 28));
  ASSERT_TRUE(placed.has_value());
  drawReference(expected, q, c.place);
  // The eight-pixel lanes where this processor has them, then the four-pixel ones every processor has.
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide lanes" : "narrow lanes");
    engine::render::allowWideLanes(wide);
    // Starts afresh; otherwise the second round would blend over the first.
    actual = backdrop;
    // Two bands, split inside the quad.
    engine::render::drawQuad(actual, *placed, 0, 13);
    // The row range is half-open, so row 13 belongs to this band alone. A row drawn by both would
    // be blended twice, and one drawn by neither would show as a gap.
    engine::render::drawQuad(actual, *placed, 13, 28);
    int worst = 0;
    std::string where;
    for (int y = 0; y < 28; ++y)
      for (int x = 0; x < 32; ++x) {
        const Color32 a = actual.at(x, y), e = expected.at(x, y);
        const int d =
            std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
        // Keeps the place of the worst pixel for the message; the comma joins both assignments
        // under the one if.
        if (d > worst) worst = d, where = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_LE(worst, 2) << "at " << where;
  }
  // The lane choice is set for the rasteriser as a whole and not for one call, so it is put back
  // for the tests that follow.
  engine::render::allowWideLanes(true);
}

// Each case aims at one path: whole or part pixels, turned, repeated, over opaque or see-through
// pixels. With origin (5, 6) and ey (0, -1) the ten rows run from 6 up to -4, so the frame's top
// edge clips these quads as well. The atlas case shows 6 x 6 texels over 12 x 10 units, and its
// neighbours must not bleed in. The names become test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, RasterizerTest,
    ::testing::Values(
        Case{"WholePixels", affine({5.f, 6.f}, {1.f, 0.f}, {0.f, -1.f})},
        Case{"WholePixelsFlippedBothWays", affine({17.f, 4.f}, {-1.f, 0.f}, {0.f, 1.f})},
        Case{"WholePixelsTinted", affine({5.f, 6.f}, {1.f, 0.f}, {0.f, -1.f}), {0.f, 0.f, 1.f, 1.f}, kTint},
        Case{"WholePixelsOverTransparent",
             affine({5.f, 6.f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.f, 0.f, 1.f, 1.f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             kClear},
        Case{"WholePixelsOverHalfSeen",
             affine({5.f, 6.f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.f, 0.f, 1.f, 1.f},
             kTint,
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             kHalfSeen},
        Case{"PartPixels", affine({5.3f, 6.8f}, {1.f, 0.f}, {0.f, -1.f})},
        Case{"PartPixelsTinted", affine({5.3f, 6.8f}, {1.f, 0.f}, {0.f, -1.f}), {0.f, 0.f, 1.f, 1.f}, kTint},
        Case{"PartPixelsFlipped", affine({17.6f, 16.2f}, {-1.f, 0.f}, {0.f, -1.f})},
        Case{"PartPixelsTintedOverTransparent",
             affine({5.3f, 6.8f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.f, 0.f, 1.f, 1.f},
             kTint,
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             kClear},
        Case{"PartPixelsPointSampled",
             affine({5.3f, 6.8f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.f, 0.f, 1.f, 1.f},
             Color::white(),
             engine::FilterMode::Point},
        Case{"AtlasCellKeepsItsNeighboursOut",
             affine({5.5f, 6.5f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.25f, 0.2f, 0.5f, 0.6f}},
        Case{"RepeatingPastTheEdge",
             affine({3.25f, 4.5f}, {1.f, 0.f}, {0.f, -1.f}),
             {-0.5f, 0.25f, 1.5f, 1.f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Repeat},
        Case{"Rotated", affine({14.f, 2.f}, {0.8f, 0.6f}, {-0.6f, 0.8f})},
        Case{"RotatedAndScaledOverHalfSeen",
             affine({16.f, 3.f}, {1.2f, 0.9f}, {-0.9f, 1.2f}),
             {0.f, 0.f, 1.f, 1.f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             kHalfSeen},
        Case{"RotatedTinted", affine({14.f, 2.f}, {0.8f, 0.6f}, {-0.6f, 0.8f}), {0.f, 0.f, 1.f, 1.f}, kTint},
        Case{"ShrunkAndFlipped", affine({20.f, 3.f}, {-0.7f, 0.f}, {0.f, 1.9f})},
        Case{"RotatedRepeating",
             affine({14.f, 2.f}, {0.8f, 0.6f}, {-0.6f, 0.8f}),
             {0.3f, -0.2f, 2.f, 1.5f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Repeat},
        Case{"WholePixelsInBlocks",
             affine({5.f, 6.f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.f, 0.f, 1.f, 1.f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             {20, 40, 60, 255},
             Texels::Blocks},
        Case{"PartPixelsTintedInBlocksOverStripes",
             affine({5.3f, 6.8f}, {1.f, 0.f}, {0.f, -1.f}),
             {0.f, 0.f, 1.f, 1.f},
             kTint,
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             {20, 40, 60, 255},
             Texels::Blocks,
             Backdrop::Striped},
        Case{"RotatedInBlocks",
             affine({14.f, 2.f}, {0.8f, 0.6f}, {-0.6f, 0.8f}),
             {0.f, 0.f, 1.f, 1.f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             {20, 40, 60, 255},
             Texels::Blocks},
        Case{"RotatedOverStripes",
             affine({14.f, 2.f}, {0.8f, 0.6f}, {-0.6f, 0.8f}),
             {0.f, 0.f, 1.f, 1.f},
             Color::white(),
             engine::FilterMode::Bilinear,
             engine::TextureWrapMode::Clamp,
             {20, 40, 60, 255},
             Texels::Busy,
             Backdrop::Striped}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

// Turned and scaled quads, big enough for rows of many eight-pixel blocks and a short last block, drawn with
// the eight-pixel lanes and with the four-pixel ones: the two must give the same bytes, over opaque pixels
// and over stripes that send blocks to the one-pixel path. The eight-pixel lanes draw the clamped pixels at
// the quad's edges too, so the textures include a cut from a larger one (clamped inside it) and ones only
// two texels or one texel across.
TEST(RasterizerLanesTest, WideAndNarrowLanesDrawTheSameBytes) {
  struct Turned {
    const char* name;
    Affine2 place;
  };
  // Between them the two axes take both signs and different lengths, so texture steps per pixel
  // are positive, negative, below one and above one.
  const Turned turned[] = {
      {"a little", affine({12.f, 3.f}, {0.98f, 0.17f}, {-0.17f, 0.98f})},
      {"a third", affine({40.f, 1.f}, {0.8f, 0.6f}, {-0.6f, 0.8f})},
      {"an eighth, grown", affine({50.f, 2.f}, {1.3f, 1.3f}, {-1.3f, 1.3f})},
      {"most of a half, shrunk and mirrored", affine({60.f, 70.f}, {-0.3f, -0.9f}, {-0.9f, 0.3f})},
      {"a quarter and a bit, stretched", affine({90.f, 10.f}, {-0.2f, 1.7f}, {-1.4f, -0.1f})},
  };
  struct Source {
    const char* name;
    std::shared_ptr<engine::Texture2D> texture;
    Rect uv;
  };
  // The local size stays 40 x 36 for all of them, so smaller sources are stretched: the cut takes
  // texels 10..29 and 18..35 and spreads each over two units. With one or two texels across,
  // nearly every sample lies at a clamped edge.
  const Source sources[] = {
      {"40 x 36 texels", busy(40, 36), Rect(0.f, 0.f, 1.f, 1.f)},
      {"a 20 x 18 cut", busy(40, 36), Rect(0.25f, 0.5f, 0.5f, 0.5f)},
      {"two texels across", busy(2, 36), Rect(0.f, 0.f, 1.f, 1.f)},
      {"one texel across", busy(1, 36), Rect(0.f, 0.f, 1.f, 1.f)},
  };
  for (const Source& source : sources)
    for (const Backdrop backdrop : {Backdrop::Even, Backdrop::Striped})
      for (const Turned& t : turned) {
        SCOPED_TRACE(std::string(source.name) + ", " + t.name +
                     (backdrop == Backdrop::Striped ? ", over stripes" : ""));
        Quad q;
        q.local = Rect(0.f, 0.f, 40.f, 36.f);
        q.texture = source.texture;
        q.uv = source.uv;
        Frame under(112, 96);
        under.fill(Color32(20, 40, 60, 255));
        // Stripes 11 apart fall at a different offset in successive blocks of eight, so some
        // blocks hold a see-through pixel and others none.
        if (backdrop == Backdrop::Striped)
          for (int y = 0; y < under.height; ++y)
            for (int x = 5; x < under.width; x += 11) under.at(x, y) = kHalfSeen;
        // Placed once for both lane widths, so a difference can only come from the drawing.
        auto placed = engine::render::placeQuad(q, t.place, RectInt(0, 0, under.width, under.height));
        ASSERT_TRUE(placed.has_value());
        // Sets the lane width and leaves it set; the test puts it back after the last combination.
        auto draw = [&](bool wide) {
          engine::render::allowWideLanes(wide);
          Frame frame = under;
          engine::render::drawQuad(frame, *placed, 0, 40);
          engine::render::drawQuad(frame, *placed, 40, frame.height);
          return frame;
        };
        const Frame wide = draw(true), narrow = draw(false);
        int differing = 0;
        std::string first;
        for (int y = 0; y < wide.height; ++y)
          for (int x = 0; x < wide.width; ++x) {
            const Color32 a = wide.at(x, y), b = narrow.at(x, y);
            // No tolerance here: the two widths must do the same arithmetic, so a single level
            // counts as a difference.
            if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
            if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
          }
        EXPECT_EQ(differing, 0) << "first at " << first;
        // Guards against passing on two empty pictures: the quad must have changed the frame. The
        // 4 is the bytes in a pixel.
        EXPECT_NE(std::memcmp(wide.pixels.data(), under.pixels.data(), under.pixels.size() * 4), 0);
      }
  engine::render::allowWideLanes(true);
}

// A glyph drawn from its one-byte coverage against the same glyph drawn from its white texture at the
// same placement, whatever the offset, tint, backdrop and lane width. Placed unrotated at one texel per
// pixel the glyph moves by under half a pixel onto whole pixels and draws as a mask: untinted, or over
// pixels that are not opaque, the very bytes the texture draws; tinted over opaque pixels, integer steps
// within a fiftieth of a level of the texture's float blend, so within one level once rounded.
struct GlyphCase {
  // Also the name of the generated test, so it must be unique and made of letters and digits.
  std::string name;
  Affine2 place;
  Color tint = Color::white();
  Backdrop backdrop = Backdrop::Even;
  Color32 background{20, 40, 60, 255};
  engine::FilterMode filter = engine::FilterMode::Bilinear;
  // False for the mirrored and the stretched case, which keep their placement and are drawn from
  // the texture for both quads.
  bool onWholePixels = true;  // whether placing moves it there
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << c.name;
}

// Coverage in runs of eight: clear, full and partial, every level somewhere.
constexpr int kGlyphW = 37, kGlyphH = 9;
uint8_t glyphCoverage(int x, int y) {
  // Row 0 is clear in columns 0..7, full in 8..15, partial in 16..31 and clear again to the end.
  // Each row shifts this by one run, so blocks of eight at any position meet every kind. A partial
  // value is the low byte of the sum: (16, 0) gives 656 & 255 = 144.
  const int run = (x / 8 + y) % 4;
  return static_cast<uint8_t>(run == 0 ? 0 : run == 1 ? 255 : (x * 41 + y * 17) & 255);
}

std::shared_ptr<engine::render::CoverageMask> glyphMask() {
  std::vector<uint8_t> alpha(static_cast<size_t>(kGlyphW) * kGlyphH);
  // Uses the same function and the same row order as the texture built in the test, so the two
  // sources hold equal coverage.
  for (int y = 0; y < kGlyphH; ++y)
    for (int x = 0; x < kGlyphW; ++x) alpha[static_cast<size_t>(y) * kGlyphW + x] = glyphCoverage(x, y);
  return std::make_shared<engine::render::CoverageMask>(
      engine::render::CoverageMask::of(kGlyphW, kGlyphH, alpha.data()));
}

bool isWhite(Color c) {
  // Exact comparison is right here: only an untinted glyph is held to identical bytes, and a tint
  // close to white is still a tint.
  return c.r == 1.f && c.g == 1.f && c.b == 1.f && c.a == 1.f;
}

class GlyphCoverageTest : public ::testing::TestWithParam<GlyphCase> {};

// Places the glyph once, draws it from its mask and from its texture at that same placement, and
// compares each pixel. Judging the texture at the original placement would measure the shift and
// not the drawing.
TEST_P(GlyphCoverageTest, DrawsWhatItsWhiteTextureDrawsAtItsPlacement) {
  const GlyphCase& c = GetParam();
  auto tex = std::make_shared<engine::Texture2D>(kGlyphW, kGlyphH, engine::TextureFormat::Alpha8, false);
  tex->setFilterMode(c.filter);
  // White everywhere, with the coverage in alpha alone, so the tint gives the whole colour.
  for (int y = 0; y < kGlyphH; ++y)
    for (int x = 0; x < kGlyphW; ++x) tex->setPixel32(x, y, Color32(255, 255, 255, glyphCoverage(x, y)));
  Quad fromTexture;
  fromTexture.local = Rect(0.f, 0.f, static_cast<float>(kGlyphW), static_cast<float>(kGlyphH));
  fromTexture.texture = tex;
  fromTexture.tint = c.tint;
  // Copied after the tint and texture are set, so the mask is the only difference between the two
  // quads.
  Quad fromCoverage = fromTexture;
  fromCoverage.mask = glyphMask();
  Frame backdrop(64, 24);
  backdrop.fill(c.background);
  if (c.backdrop == Backdrop::Striped)
    for (int y = 0; y < backdrop.height; ++y)
      for (int x = 2; x < backdrop.width; x += 3) backdrop.at(x, y) = kHalfSeen;
  auto placed = engine::render::placeQuad(fromCoverage, c.place, RectInt(0, 0, 64, 24));
  ASSERT_TRUE(placed.has_value());
  EXPECT_EQ(placed->wholePixels.has_value(), c.onWholePixels);
  const Vector2 moved = placed->place.origin - c.place.origin;
  // Checked for every case, including those that stay where they are. Snapping to the nearest
  // pixel never needs more than half a pixel either way.
  EXPECT_LE(std::fabs(moved.x), 0.5f);
  EXPECT_LE(std::fabs(moved.y), 0.5f);
  if (c.onWholePixels) {
    // The corner at the far end of local y, which is the glyph's upper left when ey points up. For
    // origin (5.3, 16.8) it starts at (5.3, 7.8) and lands on (5, 8), a move of (-0.3, 0.2).
    const Vector2 corner = placed->place.apply(0.f, static_cast<float>(kGlyphH));
    EXPECT_NEAR(corner.x, std::round(corner.x), 1e-4f);
    EXPECT_NEAR(corner.y, std::round(corner.y), 1e-4f);
  }
  // The placement refers to its quad by pointer. Swapping that pointer draws the texture with the
  // very same origin and clipping, and fromTexture has to outlive the twin.
  engine::render::PlacedQuad twin = *placed;
  twin.quad = &fromTexture;
  auto draw = [&](const engine::render::PlacedQuad& p) {
    // A new copy for each drawing. The split at row 11 falls inside the glyph in each case, so
    // both bands draw part of it.
    Frame frame = backdrop;
    engine::render::drawQuad(frame, p, 0, 11);
    engine::render::drawQuad(frame, p, 11, 24);
    return frame;
  };
  // Only a tinted mask over opaque pixels is blended in integer steps. Everything else follows the
  // same arithmetic as the texture and has to match to the byte.
  const bool integerTint = c.onWholePixels && !isWhite(c.tint);
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide lanes" : "narrow lanes");
    engine::render::allowWideLanes(wide);
    const Frame expected = draw(twin), actual = draw(*placed);
    int differing = 0;
    std::string first;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 64; ++x) {
        const Color32 a = actual.at(x, y), e = expected.at(x, y);
        // Decided per pixel, because a striped backdrop mixes opaque and half-seen pixels in one
        // picture. Alpha gets no allowance at all.
        const int allowed = integerTint && backdrop.at(x, y).a == 255 ? 1 : 0;
        if (std::abs(a.r - e.r) <= allowed && std::abs(a.g - e.g) <= allowed &&
            std::abs(a.b - e.b) <= allowed && a.a == e.a)
          continue;
        if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_EQ(differing, 0) << "first at " << first;
    EXPECT_NE(std::memcmp(expected.pixels.data(), backdrop.pixels.data(), backdrop.pixels.size() * 4), 0);
  }
  engine::render::allowWideLanes(true);
}

// An opaque tint, against the see-through kTint: here the glyph's alpha is its coverage unchanged.
const Color kInk{0.2f, 0.9f, 0.4f, 1.f};

// Flipped and Scaled spell out the defaults only to reach the last field. UpsideDown still goes to
// whole pixels, so turning y over is allowed where mirroring x is not. The edge cases follow from
// a width of 37 in a frame of 64: from -6.4 the left columns are cut off, from 25.4 the glyph ends
// two pixels short of the edge, and from 40.3 it runs past it.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphCoverageTest,
    ::testing::Values(
        GlyphCase{"PartPixels", affine({5.3f, 16.8f}, {1.f, 0.f}, {0.f, -1.f})},
        GlyphCase{"PartPixelsInked", affine({5.3f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}), kInk},
        GlyphCase{"PartPixelsFaded", affine({4.7f, 12.4f}, {1.f, 0.f}, {0.f, -1.f}), kTint},
        GlyphCase{"PartPixelsOverStripes", affine({5.3f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}), kInk,
                  Backdrop::Striped},
        GlyphCase{"PartPixelsOverTransparent", affine({5.3f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}), kTint,
                  Backdrop::Even, kClear},
        GlyphCase{"AcrossOnly", affine({9.5f, 14.f}, {1.f, 0.f}, {0.f, -1.f}), kInk},
        GlyphCase{"Flipped",
                  affine({50.6f, 3.2f}, {-1.f, 0.f}, {0.f, 1.f}),
                  kInk,
                  Backdrop::Even,
                  {20, 40, 60, 255},
                  engine::FilterMode::Bilinear,
                  false},
        GlyphCase{"UpsideDown", affine({5.3f, 3.2f}, {1.f, 0.f}, {0.f, 1.f}), kTint},
        GlyphCase{"Scaled",
                  affine({5.3f, 16.8f}, {1.5f, 0.f}, {0.f, -1.f}),
                  kInk,
                  Backdrop::Even,
                  {20, 40, 60, 255},
                  engine::FilterMode::Bilinear,
                  false},
        GlyphCase{"WholePixels", affine({5.f, 16.f}, {1.f, 0.f}, {0.f, -1.f})},
        GlyphCase{"WholePixelsInkedOverStripes", affine({5.f, 16.f}, {1.f, 0.f}, {0.f, -1.f}), kInk,
                  Backdrop::Striped},
        GlyphCase{"ClippedByTheFrameEdge", affine({-6.4f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}), kInk},
        GlyphCase{"EndingNearTheRightEdge", affine({25.4f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}), kInk},
        GlyphCase{"ClippedAtTheRightEdge", affine({40.3f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}), kTint,
                  Backdrop::Striped},
        GlyphCase{"PointSampled",
                  affine({5.3f, 16.8f}, {1.f, 0.f}, {0.f, -1.f}),
                  kInk,
                  Backdrop::Even,
                  {20, 40, 60, 255},
                  engine::FilterMode::Point}),
    [](const ::testing::TestParamInfo<GlyphCase>& param) { return param.param.name; });

// A glyph on whole pixels over opaque pixels: its lanes, eight or four at a time, and its one-pixel path
// (which a block takes when any of its pixels is not opaque) give the same bytes, and the lanes leave the
// pixels past the glyph's right edge as they were.
TEST(GlyphMaskLanesTest, LanesAndTheOnePixelPathGiveTheSameBytes) {
  // The glyph starts at column 5, so its blocks of eight are not aligned with the frame's, and
  // ends before column 42. That is four full blocks and one with five columns, whose last three
  // pixels must stay untouched.
  constexpr int kW = 64, kH = 16, kLeft = 5;
  Frame opaque(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      opaque.at(x, y) = Color32(static_cast<uint8_t>(x * 4 + y), static_cast<uint8_t>(255 - x * 3),
                                static_cast<uint8_t>((x * y * 7) & 255), 255);
  // One pixel half seen in every block of eight from the glyph's left edge, so the other seven go one by one.
  Frame pierced = opaque;
  // One column in eight from the glyph's edge: 5, 13, 21 and so on, which is the first pixel of
  // every block.
  for (int y = 0; y < kH; ++y)
    for (int x = kLeft; x < kW; x += 8) pierced.at(x, y) = kHalfSeen;
  // Its texels are never filled in, as the coverage these draws compare is in the mask alone.
  auto tex = std::make_shared<engine::Texture2D>(kGlyphW, kGlyphH, engine::TextureFormat::Alpha8, false);
  Quad q;
  q.local = Rect(0.f, 0.f, static_cast<float>(kGlyphW), static_cast<float>(kGlyphH));
  q.texture = tex;
  q.mask = glyphMask();
  for (const Color tint : {Color::white(), kInk, kTint, Color{0.3f, 0.7f, 0.95f, 0.35f}}) {
    SCOPED_TRACE(testing::Message() << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a);
    // The placement refers to this quad, so the tint is set before placing and stays until the
    // draws are done.
    q.tint = tint;
    const auto placed = engine::render::placeQuad(q, affine({kLeft + 0.3f, 12.6f}, {1.f, 0.f}, {0.f, -1.f}),
                                                  RectInt(0, 0, kW, kH));
    ASSERT_TRUE(placed && placed->wholePixels);
    // From 5.3 the glyph moves to 5. The see-through columns were laid out from kLeft, so with
    // another start they would no longer begin the blocks.
    ASSERT_EQ(placed->x0, kLeft);
    // Puts the lane width back after every draw, so an assertion that ends the test early in the
    // next round cannot leave it narrow.
    auto draw = [&](const Frame& under, bool wide) {
      engine::render::allowWideLanes(wide);
      Frame frame = under;
      engine::render::drawQuad(frame, *placed, 0, kH);
      engine::render::allowWideLanes(true);
      return frame;
    };
    const Frame wide = draw(opaque, true), narrow = draw(opaque, false), onePixel = draw(pierced, true);
    // Compares the whole frame, so pixels written past the glyph's right edge count too.
    EXPECT_EQ(std::memcmp(wide.pixels.data(), narrow.pixels.data(), wide.pixels.size() * sizeof(Color32)), 0);
    EXPECT_NE(std::memcmp(wide.pixels.data(), opaque.pixels.data(), wide.pixels.size() * sizeof(Color32)), 0);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // These started from another colour and cannot match. The seven others in the block began
        // as in the opaque frame, so they show the one-pixel path against the lanes.
        if (pierced.at(x, y).a != 255) continue;
        const Color32 a = onePixel.at(x, y), e = wide.at(x, y);
        if (a.r != e.r || a.g != e.g || a.b != e.b || a.a != e.a) ++differing;
      }
    EXPECT_EQ(differing, 0);
  }
}

// A large translucent solid quad (blended by table) against the same area drawn as tiles too small for
// the table: the same bytes over opaque, half-seen and clear pixels.
TEST(SolidQuadTest, LargeQuadBlendsAsItsSmallTilesDo) {
  // The tile size divides both sides, giving 4 x 3 tiles that cover the area with no gap and no
  // overlap. An overlap would blend the tint twice.
  constexpr int kW = 160, kH = 120, kTile = 40;
  Frame backdrop(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      backdrop.at(x, y) = x % 7 == 0    ? kHalfSeen
                          : x % 11 == 0 ? kClear
                                        : Color32(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 2),
                                                  static_cast<uint8_t>(x ^ y), 255);
  for (const Color tint :
       {Color{0.094f, 0.125f, 0.22f, 0.933f}, Color{0.f, 0.f, 0.f, 0.251f}, Color{0.3f, 0.6f, 0.9f, 1.f}}) {
    auto draw = [&](Frame& frame, int x, int y, int w, int h) {
      // No texture and no mask, so the quad is its tint alone.
      Quad q;
      q.local = Rect(0.f, 0.f, static_cast<float>(w), static_cast<float>(h));
      q.tint = tint;
      auto placed = engine::render::placeQuad(
          q, affine({static_cast<float>(x), static_cast<float>(y)}, {1.f, 0.f}, {0.f, 1.f}),
          RectInt(0, 0, kW, kH));
      // Returns from this lambda only. The draw is then skipped, the failure is already recorded,
      // and the test goes on to compare the frames.
      ASSERT_TRUE(placed.has_value());
      engine::render::drawQuad(frame, *placed, 0, kH);
    };
    // Both start from the same backdrop, so any difference comes from how the area was divided.
    Frame whole = backdrop, tiled = backdrop;
    draw(whole, 0, 0, kW, kH);
    for (int y = 0; y < kH; y += kTile)
      for (int x = 0; x < kW; x += kTile) draw(tiled, x, y, kTile, kTile);
    EXPECT_EQ(std::memcmp(whole.pixels.data(), tiled.pixels.data(), whole.pixels.size() * sizeof(Color32)), 0)
        << "tint alpha " << tint.a;
    // Makes sure the large quad drew something, as two untouched frames would be equal as well.
    EXPECT_NE(std::memcmp(whole.pixels.data(), backdrop.pixels.data(), whole.pixels.size() * sizeof(Color32)),
              0);
  }
}

}  // namespace
}  // namespace quarnfell_test
