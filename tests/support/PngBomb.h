#pragma once
// A PNG whose header promises a tiny picture while its image data inflates to far more: deflated zeros
// shrink about a thousand to one, so a 1 MB file hides a gigabyte.
#include <cstdint>
#include <vector>

namespace testsupport {

struct PngLayout {
  uint32_t width = 1;
  uint32_t height = 1;
  int bitDepth = 8;
  int colourType = 6;  // RGBA; a palette picture (3) gets a palette of 256 entries
  int interlace = 0;
};

// A PNG of that layout whose IDAT inflates to `inflatedMebibytes` MiB of zeros.
std::vector<uint8_t> PngBomb(const PngLayout& layout, uint64_t inflatedMebibytes);
// A PNG of that layout whose IDAT inflates to exactly `inflatedBytes` zeros (filter 0, black pixels).
std::vector<uint8_t> PngOfZeros(const PngLayout& layout, uint64_t inflatedBytes);

}  // namespace testsupport
