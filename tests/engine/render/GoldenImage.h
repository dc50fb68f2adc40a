/*
 * Reads a golden picture, measures the largest channel difference at each pixel and turns the
 * result into a gtest assertion that carries its own message. The path comes from the test's name,
 * the golden is loaded into a frame of the same row order as the rendered one, and pictures are
 * written only when something differs or the golden is being renewed.
 */
#pragma once
// Compares a rendered frame with a committed PNG under tests/engine/render/golden, channel by channel
// within a tolerance. A mismatch (or a missing golden) writes the actual frame and a difference image
// under build/.../golden-failures; QUARNFELL_UPDATE_GOLDEN=1 rewrites the golden instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/asset/Texture2D.h"
#include "engine/render/Frame.h"

namespace quarnfell_test {

inline std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(QUARNFELL_SOURCE_DIR) / "tests/engine/render/golden" / (name + ".png");
}

// The frame of a PNG file (row 0 at the top); empty when it does not load.
inline engine::render::Frame readPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D tex(1, 1);
  engine::render::Frame frame;
  if (bytes.empty() || !tex.loadImage(bytes)) return frame;
  // Sized only once the image has loaded, so a frame without pixels tells the caller that there
  // was none.
  frame.resize(tex.width(), tex.height());
  // Texture rows count from the bottom and frame rows from the top, hence the flip.
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x) frame.at(x, y) = tex.getPixel32(x, tex.height() - 1 - y);
  return frame;
}

inline ::testing::AssertionResult matchesGolden(const engine::render::Frame& actual, const std::string& name,
                                                int tolerance = 8) {
  const auto golden = goldenPath(name);
  const char* update = std::getenv("QUARNFELL_UPDATE_GOLDEN");
  // Comes before the golden is read, so it also works when none exists yet; nothing is compared in
  // this mode.
  if (update && std::string(update) == "1") {
    actual.writePng(golden.string());
    return ::testing::AssertionSuccess() << "updated " << golden;
  }
  const engine::render::Frame expected = readPng(golden);
  int worst = 0;
  long differing = 0;
  engine::render::Frame diff(actual.width, actual.height);
  // A golden that did not load is 0 x 0, so it fails here and is reported as a size mismatch.
  const bool sameSize = expected.width == actual.width && expected.height == actual.height;
  if (sameSize) {
    for (int y = 0; y < actual.height; ++y)
      for (int x = 0; x < actual.width; ++x) {
        const engine::Color32 a = actual.at(x, y), e = expected.at(x, y);
        const int d =
            std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
        worst = std::max(worst, d);
        if (d > tolerance) ++differing;
        // Four times the difference, to make small ones visible: 8 levels show as grey 32. Pixels
        // over the tolerance turn red instead.
        const auto v = static_cast<uint8_t>(std::min(255, d * 4));
        diff.at(x, y) = d > tolerance ? engine::Color32(255, 0, v, 255) : engine::Color32(v, v, v, 255);
      }
    if (differing == 0) return ::testing::AssertionSuccess();
  }
  const auto out = std::filesystem::path(QUARNFELL_BINARY_DIR) / "golden-failures";
  std::filesystem::create_directories(out);
  actual.writePng((out / (name + "-actual.png")).string());
  // Without equal sizes no pixel was compared and the difference image would be blank.
  if (sameSize) diff.writePng((out / (name + "-diff.png")).string());
  auto failure = ::testing::AssertionFailure();
  if (!sameSize)
    failure << golden << " is " << expected.width << "x" << expected.height << ", the frame " << actual.width
            << "x" << actual.height;
  else
    failure << differing << " pixels differ by more than " << tolerance << " (worst " << worst << ") from "
            << golden;
  return failure << "; the frame is in " << out;
}

}  // namespace quarnfell_test
