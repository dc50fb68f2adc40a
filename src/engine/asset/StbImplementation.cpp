// The one translation unit that compiles the stb image reader and writer. The writer deflates with zlib:
// smaller and faster than its own deflate, which matters for full-screen screenshots.
#include <zlib.h>

#include <cstdlib>

namespace {

unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int level) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out) return nullptr;
  if (compress2(out, &size, data, static_cast<uLong>(length), level) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
// The game's pictures are PNG. stb's JPEG reader indexes past its Huffman table on a crafted header (the
// fuzzer found one), and a downloaded picture is outside input: JPEG is refused like any other unknown
// format.
#define STBI_NO_JPEG
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS ZlibCompress
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

// zlib's own default, the knee for a full screen: level 1 writes a sixth more bytes, level 9 takes four
// times as long for under one percent less.
[[maybe_unused]] const bool kPngLevelSet = (stbi_write_png_compression_level = 6, true);

}  // namespace
