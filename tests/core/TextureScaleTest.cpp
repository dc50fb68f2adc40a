#include "core/TextureScale.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

using engine::Color32;
using engine::Texture2D;
using Foundation::TextureScale;

namespace {

// Distinct pixels; every third one of the small image is fully transparent.
std::shared_ptr<Texture2D> Pattern(int width, int height, uint8_t tag, bool withHoles) {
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

    const int x0 = c.bigWidth / 2 - c.smallWidth / 2;
    const int y0 = c.bigHeight / 2 - c.smallHeight / 2;
    for (int y = 0; y < c.bigHeight; ++y) {
      for (int x = 0; x < c.bigWidth; ++x) {
        const int i = x - x0;
        const int j = y - y0;
        Color32 expected = big->getPixel32(x, y);
        if (i >= 0 && j >= 0 && i < c.smallWidth && j < c.smallHeight) {
          const Color32 pasted = small->getPixel32(i, j);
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

}  // namespace
