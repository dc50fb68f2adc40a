/*
 * Holds a texture's pixels in memory, row 0 at the bottom, along with a record of what has
 * changed. Single-pixel reads bring outside coordinates in by the wrap mode, single-pixel writes
 * ignore them, and block calls refuse them. The pixel setters change only the stored pixels:
 * markDirty or apply records the change and raises the version, and takeDirtyRects hands the
 * record over and clears it. resize and loadImage replace the storage and call apply themselves.
 */
#include "engine/asset/Texture2D.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/asset/ImageDecoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// In C++ the remainder takes the sign of v, so wrap(-1, 4) gets -1 and returns 3. n must not be
// zero.
int wrap(int v, int n) {
  int m = v % n;
  return m < 0 ? m + n : m;
}

// stb may deliver the file in several pieces, so each call appends to the vector passed as
// context.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool Texture2D::validSize(int width, int height) {
  return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
  // An invalid size is logged and leaves before the size and pixels are assigned.
  if (!validSize(width, height)) {
    Log::error(fmt::format("Texture2D: invalid size {} x {}", width, height), "engine");
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height, Color32{});
}

int Texture2D::clampOrWrapX(int x) const {
  return wrapMode_ == TextureWrapMode::Repeat ? wrap(x, width_) : std::clamp(x, 0, width_ - 1);
}
int Texture2D::clampOrWrapY(int y) const {
  return wrapMode_ == TextureWrapMode::Repeat ? wrap(y, height_) : std::clamp(y, 0, height_ - 1);
}

Color32 Texture2D::getPixel32(int x, int y) const {
  // Also guards the mapping below: with a zero side, wrap would divide by zero and clamp would get
  // an upper bound under its lower one.
  if (pixels_.empty()) return {};
  return pixels_[indexOf(clampOrWrapX(x), clampOrWrapY(y))];
}

Color Texture2D::getPixel(int x, int y) const {
  return Color(getPixel32(x, y));
}

Color Texture2D::getPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return Color::clear();
  // Pixel centres lie at half coordinates. On a width of 4, u = 0.5 gives fx = 1.5, so columns 1
  // and 2 are blended equally.
  float fx = u * width_ - 0.5f;
  float fy = v * height_ - 0.5f;
  // NaN would pass through the clamp below and has no int value, so such coordinates read the
  // first pixel.
  if (!std::isfinite(fx) || !std::isfinite(fy)) return getPixel(0, 0);
  float x0f = std::floor(fx);
  float y0f = std::floor(fy);
  float tx = fx - x0f;
  float ty = fy - y0f;
  // Keep far-off coordinates representable before the int conversion.
  int x0 = truncToInt32(std::clamp(x0f, -1e8f, 1e8f));
  int y0 = truncToInt32(std::clamp(y0f, -1e8f, 1e8f));
  Color bottom = Color::lerpUnclamped(getPixel(x0, y0), getPixel(x0 + 1, y0), tx);
  Color top = Color::lerpUnclamped(getPixel(x0, y0 + 1), getPixel(x0 + 1, y0 + 1), tx);
  return Color::lerpUnclamped(bottom, top, ty);
}

void Texture2D::setPixel32(int x, int y, Color32 color) {
  // Outside writes are dropped even in Repeat mode, unlike reads, which wrap.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[indexOf(x, y)] = color;
}

void Texture2D::setPixel(int x, int y, Color color) {
  setPixel32(x, y, Color32(color));
}

std::vector<Color> Texture2D::getPixels() const {
  return std::vector<Color>(pixels_.begin(), pixels_.end());
}

std::vector<Color> Texture2D::getPixels(int x, int y, int blockWidth, int blockHeight) const {
  // The far edges are exclusive: on a width of 8, x = 6 allows a block 2 wide but not 3.
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
      y + blockHeight > height_) {
    Log::error(fmt::format("Texture2D::getPixels: block ({}, {}, {}, {}) is outside the {} x {} texture", x,
                           y, blockWidth, blockHeight, width_, height_),
               "engine");
    return {};
  }
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(blockWidth) * blockHeight);
  // The result runs left to right within a row, lowest row first, the same order the block
  // setPixels expects.
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col) out.emplace_back(pixels_[indexOf(col, row)]);
  return out;
}

std::vector<Color32> Texture2D::getPixels32() const {
  return pixels_;
}

bool Texture2D::setPixels(std::span<const Color> colors) {
  return setPixels(0, 0, width_, height_, colors);
}

bool Texture2D::setPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
      y + blockHeight > height_) {
    Log::error(fmt::format("Texture2D::setPixels: block ({}, {}, {}, {}) is outside the {} x {} texture", x,
                           y, blockWidth, blockHeight, width_, height_),
               "engine");
    return false;
  }
  size_t needed = static_cast<size_t>(blockWidth) * blockHeight;
  // Checked before the first write, so a refusal leaves the pixels untouched; surplus colours are
  // ignored.
  if (colors.size() < needed) {
    Log::error(fmt::format("Texture2D::setPixels: {} colours given, {} needed", colors.size(), needed),
               "engine");
    return false;
  }
  size_t i = 0;
  for (int row = y; row < y + blockHeight; ++row)
    for (int col = x; col < x + blockWidth; ++col) pixels_[indexOf(col, row)] = Color32(colors[i++]);
  return true;
}

bool Texture2D::setPixels32(std::span<const Color32> colors) {
  if (colors.size() < pixels_.size()) {
    Log::error(
        fmt::format("Texture2D::setPixels32: {} colours given, {} needed", colors.size(), pixels_.size()),
        "engine");
    return false;
  }
  // Copies exactly as many colours as the texture holds, so a longer span is accepted and its tail
  // unused.
  std::copy_n(colors.begin(), pixels_.size(), pixels_.begin());
  return true;
}

// Clips the area to the texture, then grows a single bounding rectangle. On an 8 x 8 texture, 2 x
// 2 areas at (0, 0) and (6, 6) merge into the whole 8 x 8. An area with nothing inside the texture
// changes neither the rectangle nor the version.
void Texture2D::markDirty(RectInt area) {
  int x0 = std::max(area.xMin(), 0);
  int y0 = std::max(area.yMin(), 0);
  int x1 = std::min(area.xMax(), width_);
  int y1 = std::min(area.yMax(), height_);
  if (x1 <= x0 || y1 <= y0) return;
  if (dirty_) {
    x0 = std::min(x0, dirty_->xMin());
    y0 = std::min(y0, dirty_->yMin());
    x1 = std::max(x1, dirty_->xMax());
    y1 = std::max(y1, dirty_->yMax());
  }
  dirty_ = RectInt(x0, y0, x1 - x0, y1 - y0);
  ++version_;
}

// Both arguments are ignored. The whole-texture flag covers any partial rectangle, so that one is
// dropped.
void Texture2D::apply(bool, bool) {
  wholeDirty_ = true;
  dirty_.reset();
  ++version_;
}

std::optional<RectInt> Texture2D::dirtyRect() const {
  // The flag outranks a rectangle marked after apply(). A texture with a zero side reports
  // nothing.
  if (wholeDirty_) {
    if (width_ > 0 && height_ > 0) return RectInt(0, 0, width_, height_);
    return std::nullopt;
  }
  return dirty_;
}

// Gives at most one rectangle and clears both records, so a second call with no change between is
// empty. The version stays as it is.
std::vector<RectInt> Texture2D::takeDirtyRects() {
  std::vector<RectInt> out;
  if (auto rect = dirtyRect()) out.push_back(*rect);
  wholeDirty_ = false;
  dirty_.reset();
  return out;
}

bool Texture2D::resize(int width, int height) {
  return resize(width, height, format_, mipChain_);
}

bool Texture2D::resize(int width, int height, TextureFormat format, bool mipChain) {
  // Tested before any member changes, so a refused size keeps the old picture. An accepted one
  // discards it, even at the same size: pixels are reset, not scaled.
  if (!validSize(width, height)) {
    Log::error(fmt::format("Texture2D::resize: invalid size {} x {}", width, height), "engine");
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  mipChain_ = mipChain;
  pixels_.assign(static_cast<size_t>(width) * height, Color32{});
  apply();
  return true;
}

bool Texture2D::loadImage(std::string_view encoded) {
  return loadImage(std::span(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size()));
}

bool Texture2D::loadImage(std::span<const uint8_t> encoded) {
  std::optional<DecodedImage> decoded = decodeImage(encoded);
  // A failed decode leaves the texture as it was. On success the size comes from the image, while
  // format and mip flag are kept.
  if (!decoded) return false;
  width_ = decoded->width;
  height_ = decoded->height;
  pixels_ = std::move(decoded->pixels);
  apply();
  return true;
}

std::vector<uint8_t> Texture2D::encodeToPNG() const {
  std::vector<uint8_t> out;
  if (pixels_.empty()) return out;
  // Bytes per row. For a 2 x 3 texture this is 8: writing starts at row 2 and steps back 8 bytes
  // at a time to row 0.
  const int stride = width_ * 4;
  // Start at the top row and walk down: a negative stride flips rows back to file order.
  const auto* top = reinterpret_cast<const uint8_t*>(&pixels_[indexOf(0, height_ - 1)]);
  // A failed write may already have appended bytes; clearing them makes empty output the one sign
  // of failure.
  if (!stbi_write_png_to_func(appendBytes, &out, width_, height_, 4, top, -stride)) out.clear();
  return out;
}

}  // namespace engine
