/*
 * Turns encoded image bytes into bottom-up, four-channel pixels in two steps, so that the decoding
 * itself needs no texture. decodeImage checks the header's size and then the inflate limit before
 * it lets stb decode the whole picture; takeDecodedImage later copies the result into a texture,
 * resizing it first if needed.
 */
#include "engine/asset/ImageDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "engine/asset/detail/PngInflateLimit.h"

namespace engine {

namespace {

bool validSide(int side) {
  return side >= 0 && side <= Texture2D::kMaxSide;
}

}  // namespace

std::optional<DecodedImage> decodeImage(std::span<const uint8_t> encoded) {
  int w = 0, h = 0, channels = 0;
  if (encoded.empty() || encoded.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  const int length = static_cast<int>(encoded.size());
  if (!stbi_info_from_memory(encoded.data(), length, &w, &h, &channels) || !validSide(w) || !validSide(h))
    return std::nullopt;
  if (detail::pngInflateProblem(encoded)) return std::nullopt;
  // The final 4 asks stb for four channels whatever the file holds, so each row can be copied
  // straight into Color32.
  stbi_uc* pixels = stbi_load_from_memory(encoded.data(), length, &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  DecodedImage out{w, h, std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  // Image files store the top row first; our row 0 is the bottom.
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // With h = 3, file row 0 lands in row 2 and file row 2 in row 0.
  for (int row = 0; row < h; ++row)
    std::memcpy(&out.pixels[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w)],
                pixels + row * rowBytes, rowBytes);
  stbi_image_free(pixels);
  return out;
}

bool takeDecodedImage(Texture2D& texture, const DecodedImage& image) {
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return false;
  // A matching size skips resize, which would clear all the pixels just before they are
  // overwritten.
  if ((texture.width() != image.width || texture.height() != image.height) &&
      !texture.resize(image.width, image.height))
    return false;
  return texture.setPixels32(image.pixels);
}

}  // namespace engine
