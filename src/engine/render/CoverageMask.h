#pragma once
// A glyph's coverage at one byte a texel, row 0 at the bottom: the alpha of the white texture it stands
// beside, so it draws the same pixels from a quarter of the memory traffic.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::render {

struct CoverageMask {
  // Each row carries this many copies of its first byte before it and of its last byte after it: what
  // clamping to the edge would read, so a row's runs of pixels can read past either end unchecked.
  static constexpr int kPad = 16;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // height rows of stride() bytes

  int stride() const { return width + 2 * kPad; }
  // The coverage of row y (x from 0 to width - 1; -kPad to width - 1 + kPad read the pads).
  const uint8_t* row(int y) const { return alpha.data() + static_cast<size_t>(y) * stride() + kPad; }

  // A mask of that size with every row's bytes set from `rows` (row 0 at the bottom) and its pads filled.
  static CoverageMask of(int width, int height, const uint8_t* rows) {
    CoverageMask m;
    m.width = width, m.height = height;
    m.alpha.resize(static_cast<size_t>(height) * m.stride());
    for (int y = 0; y < height; ++y) {
      uint8_t* out = m.alpha.data() + static_cast<size_t>(y) * m.stride();
      const uint8_t* in = rows + static_cast<size_t>(y) * width;
      for (int x = 0; x < kPad; ++x) out[x] = in[0], out[kPad + width + x] = in[width - 1];
      for (int x = 0; x < width; ++x) out[kPad + x] = in[x];
    }
    return m;
  }
};

}  // namespace engine::render
