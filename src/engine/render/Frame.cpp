/*
 * Holds the pixel storage of a rendered image and turns it into PNG bytes or a PNG file; writePng
 * goes through encodePng, where an empty result means failure.
 */
#include "engine/render/Frame.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/save/FileWrites.h"

namespace engine::render {

void Frame::resize(int w, int h) {
  width = w > 0 ? w : 0;
  height = h > 0 ? h : 0;
  // The old contents are dropped even when the size stays the same: every pixel becomes
  // transparent black.
  pixels.assign(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
}

void Frame::fill(Color32 c) {
  std::fill(pixels.begin(), pixels.end(), c);
}

std::vector<uint8_t> Frame::encodePng() const {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  // The row stride of width * 4 relies on Color32 being exactly four packed bytes.
  stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

bool Frame::writePng(const std::string& path) const {
  std::vector<uint8_t> png = encodePng();
  std::string error = "the frame cannot be encoded";
  // An empty encoding skips the write, so the preset error text is what gets logged.
  if (png.empty() || !engine::writeFileAfresh(path, png, error)) {
    Log::error("cannot write the frame to " + path + ": " + error, "engine");
    return false;
  }
  return true;
}

}  // namespace engine::render
