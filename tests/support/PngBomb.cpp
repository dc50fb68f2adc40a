/*
 * Builds PNG files in memory whose image data is all zeros, with no check that its amount fits the
 * size in the header. PngBomb assembles its zlib stream from repeated compressed pieces, for very
 * large amounts; PngOfZeros compresses a real buffer, for exact byte counts. Both hand the stream
 * to Png, which wraps it in the chunks.
 */
#include "support/PngBomb.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace testsupport {

namespace {

constexpr size_t kMebibyte = size_t{1} << 20;

// Most significant byte first, as PNG and zlib both store numbers: 0x01020304 is appended as 01 02
// 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void Chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The check-sum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

// One mebibyte of zeros deflated after a window already full of zeros always gives the same bytes, so a
// gigabyte is those bytes repeated: milliseconds, where deflating it all takes seconds.
std::vector<uint8_t> SyncFlushed(z_stream& z) {
  static const std::array<Bytef, kMebibyte> zeros{};
  std::array<Bytef, 1 << 16> buffer;
  std::vector<uint8_t> out;
  z.next_in = const_cast<Bytef*>(zeros.data());
  z.avail_in = static_cast<uInt>(zeros.size());
  do {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    // The sync flush ends the output on a byte boundary, which lets the caller join pieces byte by
    // byte. A completely filled buffer may mean more output is pending, so the loop goes on until
    // one is left with room.
    if (deflate(&z, Z_SYNC_FLUSH) == Z_STREAM_ERROR) throw std::runtime_error("deflate");
    out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
  } while (z.avail_out == 0);
  return out;
}

// A zlib stream of `mebibytes` MiB of zeros.
std::vector<uint8_t> DeflatedZeros(uint64_t mebibytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
    throw std::runtime_error("deflateInit");
  // The first piece also carries the zlib header and starts with an empty window, so it can't be
  // the one repeated; the second is.
  std::vector<uint8_t> out = SyncFlushed(z);
  if (mebibytes > 1) {
    const std::vector<uint8_t> steady = SyncFlushed(z);
    for (uint64_t i = 1; i < mebibytes; ++i) out.insert(out.end(), steady.begin(), steady.end());
  }
  deflateEnd(&z);
  out.insert(out.end(), {0x03, 0x00});  // an empty final block
  // The check-sum of n zeros: its low half stays 1, its high half is n mod 65521.
  const uint64_t total = mebibytes * kMebibyte;
  // For 1 MiB, 1048576 mod 65521 is 240, so the value is 0x00F00001. The header, the blocks and
  // this number together make a complete zlib stream.
  Put32(out, static_cast<uint32_t>(((total % 65521) << 16) | 1));
  return out;
}

std::vector<uint8_t> Png(const PngLayout& layout, const std::vector<uint8_t>& imageData) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, layout.width);
  Put32(header, layout.height);
  header.insert(header.end(), {static_cast<uint8_t>(layout.bitDepth), static_cast<uint8_t>(layout.colourType),
                               0, 0, static_cast<uint8_t>(layout.interlace)});
  Chunk(png, "IHDR", header);
  // A palette picture needs its palette before the image data; here all 256 entries are the same
  // mid grey.
  if (layout.colourType == 3) Chunk(png, "PLTE", std::vector<uint8_t>(3 * 256, 0x80));
  Chunk(png, "IDAT", imageData);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<uint8_t> PngBomb(const PngLayout& layout, uint64_t inflatedMebibytes) {
  return Png(layout, DeflatedZeros(inflatedMebibytes));
}

std::vector<uint8_t> PngOfZeros(const PngLayout& layout, uint64_t inflatedBytes) {
  std::vector<uint8_t> zeros(inflatedBytes, 0);
  // size goes in as the room available and comes back from compress as the length used, hence the
  // resize below.
  uLongf size = compressBound(static_cast<uLong>(zeros.size()));
  std::vector<uint8_t> stream(size);
  if (compress(stream.data(), &size, zeros.data(), static_cast<uLong>(zeros.size())) != Z_OK)
    throw std::runtime_error("compress");
  stream.resize(size);
  return Png(layout, stream);
}

}  // namespace testsupport
