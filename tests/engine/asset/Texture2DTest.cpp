/*
 * Covers the pixel storage of Texture2D and the image decoding behind loadImage: PNG round trips,
 * refusal of malformed files, colour rounding, sampling, block access, resizing and the record of
 * changed areas. Row 0 is the bottom row in memory, while a PNG starts with the top one, so both
 * encoding and loading flip the rows. A load that fails must leave the texture as it was. Several
 * tests start from coordinateTexture, whose pixels spell out their own position, so a swapped or
 * shifted read shows at once.
 */
#include "engine/asset/Texture2D.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/asset/ImageDecoder.h"
#include "engine/asset/detail/PngInflateLimit.h"
#include "engine/core/Log.h"
#include "support/PngBomb.h"

using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::RectInt;
using engine::Texture2D;
using engine::TextureWrapMode;

namespace {

class Texture2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is shared between tests, and several of them search it for a message, so each starts
    // with an empty one.
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
};

// A 2 x 3 texture whose pixel (x, y) has red = 10x + 1 and green = 10y + 1.
std::unique_ptr<Texture2D> coordinateTexture() {
  // The added 1 keeps red and green above zero, so a cleared pixel cannot pass for pixel (0, 0).
  // Pixel (1, 2), for example, is (11, 21).
  auto t = std::make_unique<Texture2D>(2, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      t->setPixel32(x, y, Color32(uint8_t(10 * x + 1), uint8_t(10 * y + 1), 0, 255));
  return t;
}

TEST_F(Texture2DTest, PngRoundTripFlipsRowsSoTheFileStartsWithTheTopRow) {
  auto owned = coordinateTexture();
  Texture2D& t = *owned;
  std::vector<uint8_t> png = t.encodeToPNG();
  ASSERT_FALSE(png.empty());

  int w = 0, h = 0, n = 0;
  // Reading the file with stb directly shows its real row order, which loadImage would hide by
  // flipping. Asking for 4 channels fixes the layout at 4 bytes a pixel.
  stbi_uc* raw = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(raw[1], 21) << "the file's first row is our top row (y = 2)";
  // Two rows of two pixels come before the last row, so its first pixel starts at byte 16 and its
  // green is byte 17.
  EXPECT_EQ(raw[(2 * 2) * 4 + 1], 1) << "the file's last row is our row 0";
  stbi_image_free(raw);

  // Starts at another size, so the load has to take its dimensions from the file.
  Texture2D back(1, 1);
  ASSERT_TRUE(back.loadImage(png));
  EXPECT_EQ(back.width(), 2);
  EXPECT_EQ(back.height(), 3);
  EXPECT_EQ(back.getPixels32(), t.getPixels32());
}

TEST_F(Texture2DTest, LoadImageOfGarbageFailsAndKeepsTheTexture) {
  auto owned = coordinateTexture();
  Texture2D& t = *owned;
  const uint64_t version = t.version();
  EXPECT_FALSE(t.loadImage(std::string_view("\x89PNG not really")));
  EXPECT_FALSE(t.loadImage(std::string_view()));
  EXPECT_EQ(t.width(), 2);
  EXPECT_EQ(t.getPixel32(1, 2), Color32(11, 21, 0, 255));
  EXPECT_EQ(t.version(), version);
}

TEST_F(Texture2DTest, APngWhoseImageDataInflatesPastItsHeaderIsRefusedAndKeepsTheTexture) {
  auto owned = coordinateTexture();
  Texture2D& t = *owned;
  // The header describes one RGBA pixel of 8 bits a channel, which needs 5 inflated bytes: a
  // filter byte and four channels. The compressed data holds more than that, yet the file itself
  // stays small, so the file size alone gives no warning.
  const std::vector<uint8_t> bomb = testsupport::PngBomb({1, 1, 8, 6, 0}, 1024);
  EXPECT_LT(bomb.size(), 1'100'000u);
  EXPECT_FALSE(t.loadImage(bomb));
  EXPECT_FALSE(engine::decodeImage(bomb));
  EXPECT_EQ(t.width(), 2);
  EXPECT_EQ(t.getPixel32(1, 2), Color32(11, 21, 0, 255));
}

// A JPEG header whose Huffman table overruns the reader's (found by the fuzzer) is refused, not read.
TEST_F(Texture2DTest, AJpegIsRefusedLikeAnyUnknownFormat) {
  const std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                     0xff, 0xff, 0xff, 0xff, 0xc4, 0x14, 0x2b, 0x00, 0x00, 0x00,
                                     0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  Texture2D t(2, 3);
  EXPECT_FALSE(engine::decodeImage(jpeg));
  EXPECT_FALSE(t.loadImage(jpeg));
  EXPECT_EQ(t.width(), 2) << "the texture keeps what it had";
}

// A short file whose last chunk claims more bytes than it holds is refused before the decoder sizes a
// buffer by that claim (found by the fuzzer: 70 bytes asked for 1.3 GB).
TEST_F(Texture2DTest, APngWhoseChunkRunsPastTheEndOfTheFileIsRefused) {
  const testsupport::PngLayout layout{2, 2, 8, 6, 0};
  const std::vector<uint8_t> whole =
      testsupport::PngOfZeros(layout, *engine::detail::pngInflatedSize(2, 2, 8, 6, 0));
  // The intact file has to pass first; otherwise the refusal below could come from something other
  // than the cut.
  EXPECT_FALSE(engine::detail::pngInflateProblem(whole));
  ASSERT_TRUE(engine::decodeImage(whole));

  // IEND carries no data, so it is 12 bytes long: 4 each for length, type and checksum.
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 12);  // without IEND
  // A chunk starts with its length, highest byte first. This one claims 0x5200000b bytes, about
  // 1.38 billion, while only four follow the type.
  cut.insert(cut.end(), {0x52, 0x00, 0x00, 0x0b, 'I', 'D', 'A', 'T', 0x78, 0x44, 0xae, 0x42});
  EXPECT_EQ(engine::detail::pngInflateProblem(cut), "a PNG chunk runs past the end of the file");
  EXPECT_FALSE(engine::decodeImage(cut));
}

// The size the check allows is the size stb needs (stb refuses one byte less), for every layout: packed
// bits, 16-bit channels, palettes, interlacing. One byte more or less is refused.
TEST_F(Texture2DTest, TheImageDataSizeAllowedIsExactlyWhatTheHeaderNeeds) {
  // width, height, bit depth, colour type, interlace
  const testsupport::PngLayout layouts[] = {
      {5, 3, 8, 6, 0}, {7, 2, 1, 0, 0},  {9, 4, 4, 3, 0}, {3, 3, 16, 2, 0},
      {6, 5, 8, 4, 0}, {11, 9, 8, 6, 1}, {3, 2, 2, 0, 1}, {1, 1, 16, 6, 1},
  };
  for (const testsupport::PngLayout& layout : layouts) {
    SCOPED_TRACE(::testing::Message()
                 << layout.width << "x" << layout.height << " depth " << layout.bitDepth << " colour "
                 << layout.colourType << " interlace " << layout.interlace);
    // Each row takes a filter byte plus its pixels rounded up to whole bytes. Nine palette pixels
    // of 4 bits are 36 bits, so 5 bytes and the filter byte, and four such rows make 24. With
    // interlacing every pass has rows of its own, and so more filter bytes.
    const auto size = engine::detail::pngInflatedSize(layout.width, layout.height, layout.bitDepth,
                                                      layout.colourType, layout.interlace);
    ASSERT_TRUE(size);
    const std::vector<uint8_t> exactPng = testsupport::PngOfZeros(layout, *size);
    const std::vector<uint8_t> shortPng = testsupport::PngOfZeros(layout, *size - 1);
    int w = 0, h = 0, channels = 0;
    // Asks stb without the engine's check in front, which gives an independent answer on how much
    // data is needed. Freeing a null result is harmless.
    auto stbTakes = [&](const std::vector<uint8_t>& png) {
      stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
      const bool took = pixels != nullptr;
      stbi_image_free(pixels);
      return took;
    };
    EXPECT_TRUE(stbTakes(exactPng));
    EXPECT_FALSE(stbTakes(shortPng));
    const auto exact = engine::decodeImage(exactPng);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->width, static_cast<int>(layout.width));
    EXPECT_FALSE(engine::decodeImage(shortPng));
    // Surplus data is refused as well, so the size has to match exactly in both directions.
    EXPECT_FALSE(engine::decodeImage(testsupport::PngOfZeros(layout, *size + 1)));
  }
}

TEST_F(Texture2DTest, WritesQuantiseInFloatHalfToEvenAndReadsGiveQOver255) {
  struct Case {
    float in;
    uint8_t stored;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.5f, 128},        // 127.5 is a tie: even wins
      {0.5f / 255.f, 0},  // 0.5: tie to even 0
      {1.5f / 255.f, 2},  // 1.5: tie to even 2
      {-3.f, 0},          // clamped
      {7.f, 255},         // clamped
      {nan, 0},           //
      {1.f, 255},         //
      {0.2f, 51},         //
  };
  Texture2D t(1, 1);
  for (const Case& c : cases) {
    // The product with 255 has to be rounded in float. 1/255 has no exact binary form, so in wider
    // arithmetic 0.5f / 255.f times 255 would fall just beside the tie and might round the other
    // way.
    t.setPixel(0, 0, Color(c.in, c.in, c.in, c.in));
    EXPECT_EQ(t.pixelData()[0].r, c.stored) << "in " << c.in;
    // Reading gives the stored step, not the value written: 0.5 is stored as 128 and comes back as
    // 128/255, about 0.502.
    EXPECT_EQ(t.getPixel(0, 0).r, c.stored / 255.f) << "in " << c.in;
  }
}

TEST_F(Texture2DTest, GetPixelClampsOrWrapsOutOfRangeCoordinates) {
  auto owned = coordinateTexture();
  Texture2D& t = *owned;
  struct Case {
    TextureWrapMode mode;
    int x, y;
    uint8_t r, g;
  };
  // The texture is 2 wide and 3 high. Clamping takes (9, 9) to (1, 2), which holds 11 and 21.
  // Repeating takes (2, 4) to (0, 1), and -1 to the last column or row, so the remainder must
  // never be negative.
  const Case cases[] = {
      {TextureWrapMode::Clamp, -5, -1, 1, 1},
      {TextureWrapMode::Clamp, 9, 9, 11, 21},
      {TextureWrapMode::Repeat, -1, -1, 11, 21},
      {TextureWrapMode::Repeat, 2, 4, 1, 11},
  };
  for (const Case& c : cases) {
    t.setWrapMode(c.mode);
    Color32 p = t.getPixel32(c.x, c.y);
    EXPECT_EQ(p.r, c.r) << c.x << "," << c.y;
    EXPECT_EQ(p.g, c.g) << c.x << "," << c.y;
  }
}

TEST_F(Texture2DTest, BilinearBlendsNeighbouringPixelCentres) {
  Texture2D t(2, 1);
  t.setPixel(0, 0, Color(0.f, 0.f, 0.f, 1.f));
  t.setPixel(1, 0, Color(1.f, 1.f, 1.f, 1.f));
  // With two pixels the centres lie at 0.25 and 0.75, so 0.5 is halfway and blends black and white
  // equally.
  EXPECT_FLOAT_EQ(t.getPixelBilinear(0.5f, 0.5f).r, 0.5f);
  EXPECT_FLOAT_EQ(t.getPixelBilinear(0.25f, 0.5f).r, 0.f) << "pixel centre";
  EXPECT_FLOAT_EQ(t.getPixelBilinear(-4.f, 0.5f).r, 0.f) << "clamped";
  // NaN passes through ordinary range comparisons, so it needs a defined result before it can
  // become a pixel index.
  EXPECT_FLOAT_EQ(t.getPixelBilinear(std::nanf(""), 0.5f).r, 0.f);
  // A texture without pixels has nothing to blend and gives the clear colour.
  Texture2D empty(0, 0);
  EXPECT_EQ(empty.getPixelBilinear(0.5f, 0.5f), Color::clear());
}

TEST_F(Texture2DTest, SetPixelsWithTooFewValuesWritesNothingAndExtraValuesAreIgnored) {
  Texture2D t(2, 2);
  std::vector<Color> three(3, Color::white());
  EXPECT_FALSE(t.setPixels(three));
  EXPECT_TRUE(engine::Log::contains("3 colours given, 4 needed", LogLevel::Error));
  // The count is checked before anything is written, so not even the three given colours arrive.
  EXPECT_EQ(t.getPixel32(0, 0), Color32());

  std::vector<Color> five(5, Color::red());
  EXPECT_TRUE(t.setPixels(five));
  EXPECT_EQ(t.getPixel32(1, 1), Color32(255, 0, 0, 255));

  // Five colours would be enough for the block, but from (1, 1) it reaches column 2 and row 2,
  // which do not exist. Such a block is refused whole, not clipped.
  EXPECT_FALSE(t.setPixels(1, 1, 2, 2, five)) << "block outside the texture";
  EXPECT_TRUE(t.getPixels(1, 1, 2, 2).empty());
}

TEST_F(Texture2DTest, BlockReadsAndWritesUseRowMajorOrderFromTheBottom) {
  auto owned = coordinateTexture();
  Texture2D& t = *owned;
  // One column wide and two rows high from (1, 1), so the result runs upwards: (1, 1), then (1,
  // 2).
  std::vector<Color> block = t.getPixels(1, 1, 1, 2);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(Color32(block[0]), Color32(11, 11, 0, 255));
  EXPECT_EQ(Color32(block[1]), Color32(11, 21, 0, 255));
  std::vector<Color> blue(2, Color::blue());
  ASSERT_TRUE(t.setPixels(0, 0, 2, 1, blue));
  // A pixel's index is y times the width plus x, so 1 is the end of row 0 and 2 the start of row
  // 1.
  EXPECT_EQ(t.pixelData()[1], Color32(0, 0, 255, 255));
  EXPECT_EQ(t.pixelData()[2], Color32(1, 11, 0, 255)) << "row 1 untouched";
}

TEST_F(Texture2DTest, DirtyRectanglesAreClippedAndApplyUploadsTheWholeTexture) {
  Texture2D t(4, 4);
  EXPECT_EQ(t.takeDirtyRects(), std::vector<RectInt>{RectInt(0, 0, 4, 4)}) << "a new texture uploads once";
  EXPECT_TRUE(t.takeDirtyRects().empty());

  const uint64_t v0 = t.version();
  // Writing through pixelData is not tracked: the rectangle taken below does not include this
  // pixel. Code that writes this way has to call markDirty or apply itself.
  t.pixelData()[0] = Color32(1, 2, 3, 4);
  t.markDirty(RectInt(-2, 3, 4, 5));
  t.markDirty(RectInt(10, 10, 2, 2));  // entirely outside: nothing to upload
  EXPECT_EQ(t.version(), v0 + 1);
  // The first mark covers columns -2 to 1 and rows 3 to 7; inside a 4 x 4 texture that leaves
  // columns 0 and 1 of row 3. The mark outside raised no version.
  EXPECT_EQ(t.takeDirtyRects(), std::vector<RectInt>{RectInt(0, 3, 2, 1)});

  t.markDirty(RectInt(0, 0, 1, 1));
  t.apply();
  EXPECT_EQ(t.takeDirtyRects(), std::vector<RectInt>{RectInt(0, 0, 4, 4)});
}

// Many small erases between two uploads must cost one rectangle around them, not one copy each.
TEST_F(Texture2DTest, MarksBetweenTwoUploadsGrowOneBoundingRectangle) {
  Texture2D t(100, 100);
  // Clears the first full upload, which would otherwise swallow every mark that follows.
  t.takeDirtyRects();
  EXPECT_FALSE(t.dirtyRect().has_value());
  t.markDirty(RectInt(10, 20, 5, 5));
  t.markDirty(RectInt(40, 8, 2, 3));
  t.markDirty(RectInt(12, 22, 1, 1));  // inside the first: no growth
  // Columns run from 10 to 42 and rows from 8 to 25, ends excluded, giving 32 x 17. Looking at the
  // rectangle leaves it in place; only taking it clears it.
  EXPECT_EQ(t.dirtyRect(), RectInt(10, 8, 32, 17));
  EXPECT_EQ(t.takeDirtyRects(), std::vector<RectInt>{RectInt(10, 8, 32, 17)});
  EXPECT_FALSE(t.dirtyRect().has_value()) << "the next frame starts clean";
}

TEST_F(Texture2DTest, ResizeClearsToTransparentBlackAndRefusesBadSizes) {
  auto owned = coordinateTexture();
  Texture2D& t = *owned;
  ASSERT_TRUE(t.resize(3, 1));
  EXPECT_EQ(t.getPixels32(), std::vector<Color32>(3, Color32()));
  EXPECT_FALSE(t.resize(-1, 2));
  EXPECT_FALSE(t.resize(Texture2D::kMaxSide + 1, 1));
  // The refused sizes leave the 3 x 1 texture in place.
  EXPECT_EQ(t.width(), 3);
  // A constructor cannot return failure, so a bad size gives an empty texture and a logged error.
  Texture2D bad(-4, 2);
  EXPECT_EQ(bad.width(), 0);
  EXPECT_TRUE(engine::Log::contains("invalid size -4 x 2", LogLevel::Error));
}

TEST_F(Texture2DTest, WritesOutsideTheTextureAreIgnored) {
  Texture2D t(1, 1);
  // Unlike reads, writes are not clamped to the edge: a clamped write would turn the only pixel
  // white. Unchecked, these two would land at index -1 and 1, outside the storage.
  t.setPixel(-1, 0, Color::white());
  t.setPixel(0, 1, Color::white());
  EXPECT_EQ(t.getPixel32(0, 0), Color32());
}

}  // namespace
