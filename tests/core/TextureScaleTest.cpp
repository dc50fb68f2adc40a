/*
 * Checks the TextureScale functions that paste one texture onto the centre of another, resize, and
 * copy between formats. Inputs come from Pattern, whose pixels encode their own position, and
 * results are compared pixel by pixel with an expectation worked out in the test. The functions
 * return a new texture and leave their sources alone, or return null and log an error when the
 * request cannot be met. The bilinear form is also held against TextureScaleThread, which works on
 * the main thread only.
 */
#include "core/TextureScale.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "core/TextureScaleThread.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

using engine::Color32;
using engine::Texture2D;
using Foundation::TextureScale;

namespace {

// Distinct pixels; every third one of the small image is fully transparent.
std::shared_ptr<Texture2D> Pattern(int width, int height, uint8_t tag, bool withHoles) {
  // Red and green hold the coordinates and blue the tag, so a shifted pixel or one from the wrong
  // image is noticed. In the 401-pixel images the coordinates wrap at 256, but alpha still
  // differs: column 0 of row 0 has alpha 1 and column 256 has 8. Outside the holes alpha runs from
  // 1 to 255, so a zero always marks a hole.
  auto texture = std::make_shared<Texture2D>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool hole = withHoles && (x + y * width) % 3 == 0;
      texture->setPixel32(x, y,
                          {static_cast<uint8_t>(x), static_cast<uint8_t>(y), tag,
                           static_cast<uint8_t>(hole ? 0 : 1 + (x * 7 + y) % 255)});
    }
  }
  return texture;
}

struct PasteCase {
  int bigWidth, bigHeight, smallWidth, smallHeight;
  bool alpha;
};

TEST(TextureScalePaste, CentresTheSmallImageAndClipsWhatFallsOutside) {
  const PasteCase cases[] = {
      {401, 401, 100, 100, false},  // lower-left small pixel lands on (150, 150)
      {401, 401, 100, 100, true},  {6, 5, 3, 2, false}, {5, 4, 9, 2, false},  // wider than the big image
      {6, 6, 8, 9, true},                                                     // larger on both sides
      {6, 6, 8, 9, false},         {3, 3, 1, 1, true},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(fmt::format("{}x{} on {}x{}, alpha {}", c.smallWidth, c.smallHeight, c.bigWidth, c.bigHeight,
                             c.alpha));
    const auto big = Pattern(c.bigWidth, c.bigHeight, 1, false);
    const auto small = Pattern(c.smallWidth, c.smallHeight, 2, true);
    const auto bigBefore = big->getPixels32();
    const auto smallBefore = small->getPixels32();

    const auto result = TextureScale::ComplexTwoTextures(big, small, c.alpha);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->width(), c.bigWidth);
    ASSERT_EQ(result->height(), c.bigHeight);
    EXPECT_EQ(result->format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(result->mipChain());

    // Each size is halved on its own, in whole numbers. For 3 on 6 that gives 3 - 1 = 2, where
    // halving the difference would give 1. For 9 on 5 it gives 2 - 4 = -2, so the big image shows
    // small columns 2 to 6 and loses two on each side.
    const int x0 = c.bigWidth / 2 - c.smallWidth / 2;
    const int y0 = c.bigHeight / 2 - c.smallHeight / 2;
    for (int y = 0; y < c.bigHeight; ++y) {
      for (int x = 0; x < c.bigWidth; ++x) {
        const int i = x - x0;
        const int j = y - y0;
        Color32 expected = big->getPixel32(x, y);
        if (i >= 0 && j >= 0 && i < c.smallWidth && j < c.smallHeight) {
          const Color32 pasted = small->getPixel32(i, j);
          // Nothing is blended: a pasted pixel replaces the big one, its alpha included. The flag
          // decides whether fully transparent pixels are pasted as well or let the big image show
          // through.
          if (c.alpha || pasted.a != 0) expected = pasted;
        }
        ASSERT_EQ(result->getPixel32(x, y), expected) << "at " << x << ", " << y;
      }
    }
    EXPECT_EQ(big->getPixels32(), bigBefore);
    EXPECT_EQ(small->getPixels32(), smallBefore);
  }
}

TEST(TextureScalePaste, LowerLeftCornerOfTheGamesCase) {
  const auto big = Pattern(401, 401, 1, false);
  auto small = std::make_shared<Texture2D>(100, 100);
  // One pixel alone is set. The check at (151, 150) relies on the untouched pixels of a new
  // texture being fully transparent, and (149, 149) lies just outside the pasted area.
  small->setPixel32(0, 0, {9, 9, 9, 255});
  const auto result = TextureScale::ComplexTwoTextures(big, small, false);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getPixel32(150, 150), (Color32{9, 9, 9, 255}));
  EXPECT_EQ(result->getPixel32(151, 150), big->getPixel32(151, 150));
  EXPECT_EQ(result->getPixel32(149, 149), big->getPixel32(149, 149));
}

TEST(TextureScalePaste, MissingTextureGivesNullWithAnError) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  const auto image = Pattern(4, 4, 1, false);
  EXPECT_EQ(TextureScale::ComplexTwoTextures(nullptr, image, false), nullptr);
  EXPECT_EQ(TextureScale::ComplexTwoTextures(image, nullptr, true), nullptr);
  EXPECT_TRUE(engine::Log::contains("ComplexTwoTextures needs two textures", engine::LogLevel::Error));
}

TEST(TextureScaleResize, SameSizeCopiesAndAChangedSizeSamplesAtPixelCentres) {
  const auto source = Pattern(6, 4, 3, false);
  const auto copy = TextureScale::ScaleTexture(source, 6, 4);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getPixels32(), source->getPixels32());

  const auto larger = TextureScale::ScaleTexture(source, 15, 9);
  ASSERT_NE(larger, nullptr);
  ASSERT_EQ(larger->width(), 15);
  ASSERT_EQ(larger->height(), 9);
  EXPECT_EQ(larger->format(), engine::TextureFormat::RGBA32);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 15; ++x) {
      // The half-pixel offset puts the samples inside the image: column 0 reads at 0.5 / 15, about
      // 0.033, and column 14 at about 0.967. The comparison is exact, so a change in the sampling
      // formula has to be made here too.
      const Color32 expected(source->getPixelBilinear((x + 0.5f) / 15.0f, (y + 0.5f) / 9.0f));
      ASSERT_EQ(larger->getPixel32(x, y), expected) << "at " << x << ", " << y;
    }
  }
}

TEST(TextureScaleResize, BilinearFormKeepsTheCornersAndMatchesTheResampler) {
  // The resampler called below refuses to run on a thread that is not marked as the main one.
  engine::MainThreadQueue::markMainThread();
  // From 5 x 7 to 11 x 3, so one axis grows while the other shrinks.
  const auto source = Pattern(5, 7, 4, false);
  const auto scaled = TextureScale::ScaleTextureBilinear(source, 11, 3);
  const auto resampled = Foundation::TextureScaleThread::Bilinear(source, 11, 3, engine::Color::white(), 1);
  ASSERT_NE(scaled, nullptr);
  ASSERT_NE(resampled, nullptr);
  EXPECT_EQ(scaled->getPixels32(), resampled->getPixels32());
  // The first result pixel falls on source position 0 with no weight on its neighbours, so it is
  // an exact copy.
  EXPECT_EQ(scaled->getPixel32(0, 0), source->getPixel32(0, 0));
}

TEST(TextureScaleResize, BadRequestsGiveNullWithAnError) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  const auto image = Pattern(4, 4, 1, false);
  EXPECT_EQ(TextureScale::ScaleTexture(nullptr, 4, 4), nullptr);
  // Zero is refused, as is a side one above kMaxSide; the error text names the requested size.
  EXPECT_EQ(TextureScale::ScaleTexture(image, 0, 4), nullptr);
  EXPECT_EQ(TextureScale::ScaleTexture(image, 4, Texture2D::kMaxSide + 1), nullptr);
  EXPECT_EQ(TextureScale::DeCompress(nullptr), nullptr);
  EXPECT_EQ(TextureScale::ChangeFormat(nullptr, engine::TextureFormat::RGB24), nullptr);
  EXPECT_TRUE(engine::Log::contains("cannot scale to 0 x 4", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::contains("ChangeFormat needs a texture", engine::LogLevel::Error));
}

TEST(TextureScaleCopy, EachFormatKeepsWhatItHoldsAndTheSourceStaysApart) {
  struct FormatCase {
    engine::TextureFormat format;
    Color32 expected;
  };
  const Color32 pixel{10, 20, 30, 40};
  // A format without alpha reads back as opaque, and one without colour reads back as white.
  // ARGB32 gives the same values as RGBA32 because a Color32 names its channels whatever their
  // stored order.
  const FormatCase cases[] = {
      {engine::TextureFormat::RGBA32, pixel},
      {engine::TextureFormat::ARGB32, pixel},
      {engine::TextureFormat::RGB24, {10, 20, 30, 255}},
      {engine::TextureFormat::Alpha8, {255, 255, 255, 40}},
  };
  auto source = std::make_shared<Texture2D>(3, 2, engine::TextureFormat::RGBA32, false);
  for (auto& p : source->pixelData()) p = pixel;
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    const auto changed = TextureScale::ChangeFormat(source, c.format);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->format(), c.format);
    EXPECT_EQ(changed->width(), 3);
    EXPECT_EQ(changed->height(), 2);
    for (const Color32& p : changed->pixelData()) EXPECT_EQ(p, c.expected);
  }

  // DeCompress keeps the format and the pixels but not the storage, so writing to the copy must
  // not show in the source.
  const auto copy = TextureScale::DeCompress(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->format(), source->format());
  EXPECT_EQ(copy->getPixels32(), source->getPixels32());
  copy->setPixel32(0, 0, {1, 2, 3, 4});
  EXPECT_EQ(source->getPixel32(0, 0), pixel);
}

}  // namespace
