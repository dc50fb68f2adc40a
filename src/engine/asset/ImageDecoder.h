#pragma once
// Decoding of image files apart from any texture, so that it can run on a worker thread: the pixels are
// handed to a texture on the main thread afterwards.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

// Pixels decoded from an image file, row 0 at the bottom.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

// Decodes a PNG (or any image stb reads); nothing on bad data, a side over Texture2D::kMaxSide, or a PNG
// whose image data inflates past what its header's rows need (stopping as soon as it does).
std::optional<DecodedImage> decodeImage(std::span<const uint8_t> encoded);

// Gives the texture the decoded size and pixels; false and unchanged when they do not match.
bool takeDecodedImage(Texture2D& texture, const DecodedImage& image);

}  // namespace engine
