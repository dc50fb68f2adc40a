#include "engine/asset/detail/PngInflateLimit.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

int channelsOf(int colourType) {
  switch (colourType) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 3:
      return 1;  // palette index
    case 4:
      return 2;  // grey and alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

bool validDepth(int colourType, int bitDepth) {
  switch (colourType) {
    case 0:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
      return bitDepth == 8 || bitDepth == 16;
    default:
      return false;
  }
}

// One filter byte per row, then the row's packed pixels.
uint64_t rowsSize(uint64_t width, uint64_t height, uint64_t bitsPerPixel) {
  if (width == 0 || height == 0) return 0;
  return height * (1 + (width * bitsPerPixel + 7) / 8);
}

struct Chunks {
  std::optional<std::array<uint8_t, 13>> header;
  std::vector<uint8_t> imageData;  // the IDAT chunks joined: one zlib stream
  bool appleVariant = false;
  bool truncated = false;  // a chunk claims more bytes than the file holds
};

// Walks the chunks up to IEND or the end of the bytes; a truncated chunk gives what it holds.
Chunks readChunks(std::span<const uint8_t> png) {
  Chunks out;
  size_t at = kSignature.size();
  while (at + 8 <= png.size()) {
    const uint64_t length = bigEndian32(png, at);
    const std::span<const uint8_t> type = png.subspan(at + 4, 4);
    const size_t dataStart = at + 8;
    const size_t dataEnd = static_cast<size_t>(std::min<uint64_t>(png.size(), dataStart + length));
    const std::span<const uint8_t> data = png.subspan(dataStart, dataEnd - dataStart);
    auto is = [&](const char* name) { return std::equal(type.begin(), type.end(), name); };
    if (is("IHDR") && data.size() == 13) {
      out.header.emplace();
      std::copy(data.begin(), data.end(), out.header->begin());
    } else if (is("IDAT")) {
      out.imageData.insert(out.imageData.end(), data.begin(), data.end());
    } else if (is("CgBI")) {
      out.appleVariant = true;
    } else if (is("IEND")) {
      break;
    }
    const uint64_t next = uint64_t{dataStart} + length + 4;  // the chunk's check-sum follows its data
    if (next > png.size()) {
      out.truncated = true;
      break;
    }
    at = static_cast<size_t>(next);
  }
  return out;
}

// Inflates into a fixed scratch buffer, counting; true when the stream gives exactly `size` bytes. It stops
// as soon as the count passes the size. A short stream is refused too: the decoder would refuse it, but only
// after allocating the whole picture the header promises.
bool inflatesTo(std::span<const uint8_t> stream, uint64_t size) {
  // The two-byte zlib header is read here, so the check-sum at the end is left to the decoder.
  if (stream.size() < 2 || ((stream[0] << 8) | stream[1]) % 31 != 0 || (stream[0] & 0x0F) != 8 ||
      (stream[0] >> 4) > 7 || (stream[1] & 0x20) != 0)
    return false;
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(stream.data() + 2);
  z.avail_in = static_cast<uInt>(std::min<size_t>(stream.size() - 2, UINT32_MAX));
  std::array<Bytef, 64 * 1024> scratch;
  uint64_t produced = 0;
  bool damaged = false;
  for (;;) {
    z.next_out = scratch.data();
    z.avail_out = static_cast<uInt>(scratch.size());
    const int result = inflate(&z, Z_NO_FLUSH);
    produced += scratch.size() - z.avail_out;
    if (produced > size || result == Z_STREAM_END || result == Z_BUF_ERROR) break;
    if (result != Z_OK) {
      damaged = true;
      break;
    }
  }
  inflateEnd(&z);
  return !damaged && produced == size;
}

}  // namespace

std::optional<uint64_t> pngInflatedSize(uint32_t width, uint32_t height, int bitDepth, int colourType,
                                        int interlace) {
  if (!validDepth(colourType, bitDepth) || interlace > 1) return std::nullopt;
  const uint64_t bits = static_cast<uint64_t>(channelsOf(colourType)) * static_cast<uint64_t>(bitDepth);
  if (interlace == 0) return rowsSize(width, height, bits);
  // Adam7: seven reduced images, each a grid of every step-th pixel from an offset.
  struct Pass {
    uint32_t x, y, dx, dy;
  };
  static constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t total = 0;
  for (const Pass& p : kPasses) {
    const uint64_t w = width > p.x ? (uint64_t{width} - p.x + p.dx - 1) / p.dx : 0;
    const uint64_t h = height > p.y ? (uint64_t{height} - p.y + p.dy - 1) / p.dy : 0;
    total += rowsSize(w, h, bits);
  }
  return total;
}

std::optional<std::string> pngInflateProblem(std::span<const uint8_t> png) {
  if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
    return std::nullopt;
  const Chunks chunks = readChunks(png);
  if (chunks.appleVariant) return "an Apple-variant PNG is not read";
  // The decoder sizes its buffer by a chunk's declared length before reading it, so a short file whose
  // chunk claims a gigabyte costs a gigabyte; it would fail at the end of the bytes anyway.
  if (chunks.truncated) return "a PNG chunk runs past the end of the file";
  if (!chunks.header) return "a PNG without a header";
  const std::array<uint8_t, 13>& h = *chunks.header;
  const std::optional<uint64_t> size =
      pngInflatedSize(bigEndian32(h, 0), bigEndian32(h, 4), h[8], h[9], h[12]);
  if (!size) return "a PNG header no decoder takes";
  if (!inflatesTo(chunks.imageData, *size))
    return "the PNG's image data does not inflate to its header's size";
  return std::nullopt;
}

}  // namespace engine::detail
