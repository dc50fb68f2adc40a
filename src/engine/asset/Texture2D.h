#pragma once
// An RGBA8 image, row 0 at the bottom, indexed y * width + x. Every texture is readable.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// Storage is RGBA8 whatever the format; the format is kept as a fact only.
enum class TextureFormat : int { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class TextureWrapMode : int { Repeat = 0, Clamp = 1 };
enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D : public Asset {
 public:
  // Larger sides are refused: no real image comes near it, and a bad size must not exhaust memory.
  static constexpr int kMaxSide = 16384;

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  bool isReadable() const { return true; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  FilterMode filterMode() const { return filterMode_; }
  void setFilterMode(FilterMode mode) { filterMode_ = mode; }

  // Out-of-range coordinates clamp to the edge (Repeat wraps).
  Color getPixel(int x, int y) const;
  Color32 getPixel32(int x, int y) const;
  // u, v in 0..1 across the whole texture, between pixel centres.
  Color getPixelBilinear(float u, float v) const;
  // Writes outside the texture are ignored.
  void setPixel(int x, int y, Color color);
  void setPixel32(int x, int y, Color32 color);

  std::vector<Color> getPixels() const;
  std::vector<Color> getPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color32> getPixels32() const;
  // Fewer values than the block holds is an error and writes nothing; extra values are ignored.
  bool setPixels(std::span<const Color> colors);
  bool setPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  bool setPixels32(std::span<const Color32> colors);

  // Direct access for hot paths; pair writes with markDirty.
  std::span<Color32> pixelData() { return pixels_; }
  std::span<const Color32> pixelData() const { return pixels_; }
  // Grows this frame's dirty rectangle by the area (clipped to the texture) and bumps the version: many
  // small writes upload one bounding rectangle, never a copy per write, and marking allocates nothing.
  void markDirty(RectInt area);
  // Marks the whole texture for upload and bumps the version; pixels are already visible to reads.
  void apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  uint64_t version() const { return version_; }
  // What to upload since the last take, without taking it: the whole texture after apply().
  std::optional<RectInt> dirtyRect() const;
  // The rectangles to upload since the last call (the renderer's side, once per frame): none when
  // nothing changed, else one.
  std::vector<RectInt> takeDirtyRects();

  // New size, cleared to transparent black; false (and nothing changed) on a bad size.
  bool resize(int width, int height);
  bool resize(int width, int height, TextureFormat format, bool mipChain);
  // Decodes a PNG (or any image stb reads) and takes its size; false and unchanged on bad data.
  bool loadImage(std::span<const uint8_t> encoded);
  bool loadImage(std::string_view encoded);
  // Empty on failure.
  std::vector<uint8_t> encodeToPNG() const;

 private:
  static bool validSize(int width, int height);
  int clampOrWrapX(int x) const;
  int clampOrWrapY(int y) const;
  size_t indexOf(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  TextureFormat format_;
  bool mipChain_;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  FilterMode filterMode_ = FilterMode::Bilinear;
  std::vector<Color32> pixels_;
  uint64_t version_ = 0;
  bool wholeDirty_ = true;
  std::optional<RectInt> dirty_;
};

}  // namespace engine
