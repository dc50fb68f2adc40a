/*
 * Compares the multi-threaded resampler with slow, plain versions of the same arithmetic.
 * NoiseTexture supplies repeatable input, ReferenceBilinear and ReferencePoint compute one
 * expected pixel each, and FirstMismatch walks a result and reports where it departs. Results must
 * agree to the byte for each thread count, so the split into row ranges can leave no trace. The
 * last two tests check the building blocks on their own: how rows are divided, and how four float
 * lanes become bytes.
 */
#include "core/TextureScaleThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/ColorLanes.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using Foundation::TextureScaleThread;

namespace {

// Every channel varies, alpha included, so a wrong neighbour or weight shows.
std::shared_ptr<Texture2D> NoiseTexture(int width, int height, uint32_t seed) {
  auto texture = std::make_shared<Texture2D>(width, height);
  uint32_t state = seed;
  // A linear congruential generator that relies on unsigned wrap-around at 2^32. The top byte is
  // used because the low bits of such a generator repeat after a short cycle. The same seed gives
  // the same image, so a failure can be repeated.
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  };
  // A braced list is evaluated from left to right, so red, green, blue and alpha take successive
  // numbers in a fixed order.
  for (auto& pixel : texture->pixelData()) pixel = {next(), next(), next(), next()};
  return texture;
}

// The resampling written out plainly, one pixel at a time through the texture's own clamped reads.
Color32 ReferenceBilinear(const Texture2D& source, int newWidth, int newHeight, int x, int y, Color tint) {
  // The step is (source width - 1) / new width, written as two divisions because the comparison is
  // exact and another form could round differently. From 3 to 8 columns it is 1 / (8 / 2) = 0.25,
  // so x = 7 lands on 1.75 and mixes columns 1 and 2 at weight 0.75. For a source one pixel wide
  // the inner division gives infinity and the step becomes 0, so each x reads column 0.
  const float ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(source.width() - 1));
  const float ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(source.height() - 1));
  const float xLerp = static_cast<float>(x) * ratioX;
  const float yLerp = static_cast<float>(y) * ratioY;
  const int xFloor = static_cast<int>(std::floor(xLerp));
  const int yFloor = static_cast<int>(std::floor(yLerp));
  const float tx = xLerp - static_cast<float>(xFloor);
  const float ty = yLerp - static_cast<float>(yFloor);
  const Color top =
      Color::lerpUnclamped(source.getPixel(xFloor, yFloor), source.getPixel(xFloor + 1, yFloor), tx);
  const Color bottom =
      Color::lerpUnclamped(source.getPixel(xFloor, yFloor + 1), source.getPixel(xFloor + 1, yFloor + 1), tx);
  // The tint is applied after the blending and before rounding to bytes; rounding earlier would
  // change results.
  return Color32(Color::lerpUnclamped(top, bottom, ty) * tint);
}

Color32 ReferencePoint(const Texture2D& source, int newWidth, int newHeight, int x, int y, Color tint) {
  // Unlike the bilinear step, this one uses the full source width, and the position is cut rather
  // than rounded. From 31 to 10 columns the step is 3.1, so x = 9 gives 27.9 and reads column 27.
  const float ratioX = static_cast<float>(source.width()) / static_cast<float>(newWidth);
  const float ratioY = static_cast<float>(source.height()) / static_cast<float>(newHeight);
  const int column = static_cast<int>(ratioX * static_cast<float>(x));
  const int row = static_cast<int>(ratioY * static_cast<float>(y));
  return Color32(source.getPixel(column, row) * tint);
}

std::string Describe(Color32 c) {
  return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

// The first differing pixel, or empty when the result matches the reference everywhere.
template <class Reference>
std::string FirstMismatch(const Texture2D& source, const Texture2D& result, Color tint, Reference reference) {
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      const Color32 expected = reference(source, result.width(), result.height(), x, y, tint);
      const Color32 actual = result.getPixel32(x, y);
      if (!(expected == actual)) {
        return fmt::format("pixel ({}, {}): expected {}, got {}", x, y, Describe(expected), Describe(actual));
      }
    }
  }
  return {};
}

class TextureScaleThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // Scaling is refused elsewhere than on the marked main thread, so without this call the
    // scaling tests would get null.
    engine::MainThreadQueue::markMainThread();
  }
};

struct SizeCase {
  int sourceWidth, sourceHeight, newWidth, newHeight;
};

const SizeCase kSizeCases[] = {
    {7, 5, 13, 1},     // one result row
    {9, 6, 5, 3},      // fewer rows than threads
    {3, 3, 8, 10},     // ten rows over eight threads: the caller takes three
    {5, 9, 17, 11},    // non-square, upscaled
    {31, 23, 10, 7},   // downscaled
    {64, 48, 97, 61},  // larger, odd
    {1, 1, 4, 4},      // below 2 x 2: reads clamp to the edges
    {1, 4, 3, 6},     {4, 1, 6, 3}, {2, 2, 1, 1}, {16, 16, 16, 16},
};
const int kThreadCounts[] = {1, 2, 3, 8};
// The four factors differ, so a tint applied to the wrong channel changes the result.
const Color kTint{0.9f, 0.5f, 0.25f, 0.75f};

TEST_F(TextureScaleThreadTest, BothModesMatchThePlainResamplingForEverySizeAndThreadCount) {
  for (const SizeCase& c : kSizeCases) {
    const auto source = NoiseTexture(c.sourceWidth, c.sourceHeight, 17u + c.sourceWidth * 31u + c.newHeight);
    for (int threads : kThreadCounts) {
      SCOPED_TRACE(fmt::format("{}x{} to {}x{} on {} threads", c.sourceWidth, c.sourceHeight, c.newWidth,
                               c.newHeight, threads));
      const auto bilinear = TextureScaleThread::Bilinear(source, c.newWidth, c.newHeight, kTint, threads);
      ASSERT_NE(bilinear, nullptr);
      ASSERT_EQ(bilinear->width(), c.newWidth);
      ASSERT_EQ(bilinear->height(), c.newHeight);
      EXPECT_EQ(FirstMismatch(*source, *bilinear, kTint, ReferenceBilinear), "") << "bilinear";
      // One thread does the image as a single range. With more threads there are several ranges
      // for each, but no more than there are rows: 13 x 1 on eight threads still gives one range.
      // The count is read before the point run because FinishedRanges takes no argument to say
      // which run is meant.
      const int ranges =
          threads == 1 ? 1 : std::min(threads * TextureScaleThread::kRangesPerThread, c.newHeight);
      EXPECT_EQ(TextureScaleThread::FinishedRanges(), ranges);

      const auto point = TextureScaleThread::Point(source, c.newWidth, c.newHeight, kTint, threads);
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(FirstMismatch(*source, *point, kTint, ReferencePoint), "") << "point";
    }
  }
}

TEST_F(TextureScaleThreadTest, SinglePixelSourceGivesTintedCopiesAndInputStaysUntouched) {
  auto source = std::make_shared<Texture2D>(1, 1);
  source->setPixel32(0, 0, {200, 100, 50, 255});
  // The version and the pixel are both compared at the end, so a write to the source shows even if
  // it put back the same colour, provided it raised the version.
  const uint64_t versionBefore = source->version();
  const Color tint{1.0f, 0.5f, 1.0f, 0.5f};
  // Green goes from 100 to 50, and alpha lands on 127.5 before rounding, so the expectation uses
  // the engine's own conversion instead of a number typed in.
  const Color32 expected(Color(Color32{200, 100, 50, 255}) * tint);
  for (int threads : kThreadCounts) {
    const auto result = TextureScaleThread::Bilinear(source, 4, 4, tint, threads);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->format(), engine::TextureFormat::RGBA32);
    for (const Color32& pixel : result->pixelData()) EXPECT_EQ(pixel, expected) << threads << " threads";
  }
  EXPECT_EQ(source->version(), versionBefore);
  EXPECT_EQ(source->getPixel32(0, 0), (Color32{200, 100, 50, 255}));
}

TEST_F(TextureScaleThreadTest, PointAtTheSameSizeCopiesAndATintAlphaOfHalfHalvesAlpha) {
  const auto source = NoiseTexture(13, 7, 5u);
  // At the same size the step is 1 and each pixel reads itself, so with a white tint the bytes
  // must survive the trip to float and back.
  const auto copy = TextureScaleThread::Point(source, 13, 7, Color::white(), 3);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(std::equal(copy->pixelData().begin(), copy->pixelData().end(), source->pixelData().begin()));

  const auto halved = TextureScaleThread::Point(source, 13, 7, Color{1.0f, 1.0f, 1.0f, 0.5f}, 3);
  ASSERT_NE(halved, nullptr);
  for (size_t i = 0; i < source->pixelData().size(); ++i) {
    const Color32 in = source->pixelData()[i];
    const Color32 out = halved->pixelData()[i];
    EXPECT_EQ((Color32{out.r, out.g, out.b, 0}), (Color32{in.r, in.g, in.b, 0}));
    // Odd alphas fall halfway between two bytes, 3 giving 1.5, so the engine's rounding decides
    // the expected value. The line above blanks alpha to compare colour alone.
    EXPECT_EQ(out.a, Color32::quantize(Color(in).a * 0.5f));
  }
}

TEST_F(TextureScaleThreadTest, RefusedOffTheMainThread) {
  const auto source = NoiseTexture(4, 4, 1u);
  // Starts as a non-null texture, so finding null afterwards proves that the call ran and was
  // refused.
  std::shared_ptr<Texture2D> result = source;
  // Joining before the result is read makes the thread's write visible here and avoids a data
  // race.
  std::jthread([&] { result = TextureScaleThread::Bilinear(source, 8, 8, Color::white(), 2); }).join();
  EXPECT_EQ(result, nullptr);
  EXPECT_TRUE(engine::Log::contains("main thread only", engine::LogLevel::Assertion));
  // The refusal leaves nothing behind: the next scaling on the main thread works.
  EXPECT_NE(TextureScaleThread::Bilinear(source, 8, 8, Color::white(), 2), nullptr);
}

TEST_F(TextureScaleThreadTest, BadRequestsGiveNullWithAnError) {
  const auto source = NoiseTexture(4, 4, 2u);
  struct BadCase {
    std::shared_ptr<Texture2D> source;
    int newWidth, newHeight;
  };
  // Covers a missing source, one without pixels, and sizes that are zero, negative or one above
  // the limit. The smallest int also catches size checks that negate or multiply before comparing.
  const BadCase cases[] = {
      {nullptr, 4, 4},
      {std::make_shared<Texture2D>(0, 0), 4, 4},
      {source, 0, 4},
      {source, 4, -1},
      {source, Texture2D::kMaxSide + 1, 4},
      {source, 4, std::numeric_limits<int>::min()},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} x {}", c.newWidth, c.newHeight));
    engine::Log::clearRecorded();
    EXPECT_EQ(TextureScaleThread::Bilinear(c.source, c.newWidth, c.newHeight, Color::white(), 2), nullptr);
    EXPECT_EQ(TextureScaleThread::Point(c.source, c.newWidth, c.newHeight, Color::white(), 2), nullptr);
    EXPECT_TRUE(engine::Log::contains("TextureScaleThread: ", engine::LogLevel::Error));
  }
}

TEST(TextureScaleRows, SplitsEvenlyWithTheRemainderOnTheLastRange) {
  struct RowCase {
    int newHeight, processorCount;
    std::vector<std::pair<int, int>> ranges;
  };
  // Ranges are half open. Ten rows over eight processors give 10 / 8 = 1 row each, and the last
  // range runs from 7 to 10 to take the two left over. One row gives one range, never empty ones,
  // and a processor count of zero is treated as one. The ranges must cover the rows without gap or
  // overlap, or rows would be lost or written twice.
  const RowCase cases[] = {
      {10, 8, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 10}}},
      {1, 8, {{0, 1}}},
      {16, 4, {{0, 4}, {4, 8}, {8, 12}, {12, 16}}},
      {7, 1, {{0, 7}}},
      {5, 0, {{0, 5}}},
      {3, 3, {{0, 1}, {1, 2}, {2, 3}}},
  };
  const Color tint{0.1f, 0.2f, 0.3f, 0.4f};
  for (const RowCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} rows, {} processors", c.newHeight, c.processorCount));
    const auto ranges = TextureScaleThread::RowRanges(c.newHeight, c.processorCount, tint);
    std::vector<std::pair<int, int>> bounds;
    for (const auto& range : ranges) {
      bounds.emplace_back(range.start, range.end);
      EXPECT_EQ(range.color, tint);
    }
    EXPECT_EQ(bounds, c.ranges);
  }
}

TEST(ColorLanes, QuantizeGivesTheEngineByteInEveryLane) {
  // Covers both zeros, values outside 0 to 1, a denormal, the infinities and NaN, for which the
  // lanes must agree with the scalar conversion as well.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               2.0f,
                               1e-45f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  // Every byte's own value and both sides of every halfway point, where rounding half to even matters.
  for (int q = 0; q < 256; ++q) {
    const float halfway = (static_cast<float>(q) + 0.5f) / 255.0f;
    values.insert(values.end(), {static_cast<float>(q) / 255.0f, halfway, std::nextafter(halfway, 0.0f),
                                 std::nextafter(halfway, 1.0f)});
  }
  // A fine sweep from -0.005 to 1.005 in steps of 1 / 200000, about 784 samples for each byte
  // step, running slightly past both ends to reach the clamping.
  for (int i = -1000; i <= 201000; ++i) values.push_back(static_cast<float>(i) / 200000.0f);
  // Neighbouring values in different lanes, so a lane mix-up shows too.
  for (size_t i = 0; i + 3 < values.size(); ++i) {
    const Foundation::ColorLanes lanes{values[i], values[i + 1], values[i + 2], values[i + 3]};
    const Color32 expected{Color32::quantize(values[i]), Color32::quantize(values[i + 1]),
                           Color32::quantize(values[i + 2]), Color32::quantize(values[i + 3])};
    ASSERT_EQ(Foundation::ToColor32(lanes), expected) << fmt::format("{:a}", values[i]);
  }
}

}  // namespace
