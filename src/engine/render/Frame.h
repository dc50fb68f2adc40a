#pragma once
// One rendered image: RGBA8, straight alpha, row 0 at the top (as a PNG stores it).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::render {

struct Frame {
  Frame() = default;
  Frame(int w, int h) { resize(w, h); }

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  void resize(int w, int h);
  void fill(Color32 c);
  Color32& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  Color32 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  std::vector<uint8_t> encodePng() const;
  // False (and a logged error) when the file cannot be written. Whatever stands under the name, a link
  // included, is replaced, never written through.
  bool writePng(const std::string& path) const;
};

}  // namespace engine::render
