/*
 * Builds new textures on the CPU out of existing ones: a centred overlay, two kinds of resize and
 * format copies. The overlay copies the big image first and pastes into that copy, so its sources
 * stay as they were. ScaleTexture samples here, while ScaleTextureBilinear hands its work to
 * TextureScaleThread. A missing source or an unusable size is logged and answered with null, so
 * callers must test the result.
 */
#include "core/TextureScale.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/LogUtility.h"
#include "core/TextureScaleThread.h"

namespace Foundation {

std::shared_ptr<engine::Texture2D> TextureScale::ComplexTwoTextures(
    const std::shared_ptr<Texture2D>& BigTexture, const std::shared_ptr<Texture2D>& SmallTexture,
    bool alpha) {
  if (!BigTexture || !SmallTexture) {
    LogUtility::LogError("TextureScale: ComplexTwoTextures needs two textures");
    return nullptr;
  }
  const Texture2D& big = *BigTexture;
  auto result = std::make_shared<Texture2D>(big.width(), big.height(), engine::TextureFormat::RGBA32, false);
  auto target = result->pixelData();
  auto bigPixels = big.pixelData();
  std::copy(bigPixels.begin(), bigPixels.end(), target.begin());
  PasteCentred(*result, *SmallTexture, alpha);
  return result;
}

void TextureScale::PasteCentred(Texture2D& bigTexture, const Texture2D& small, bool alpha) {
  // The halves are rounded down separately: widths 5 and 2 give 2 - 1 = 1. A small image wider
  // than the big one makes the offset negative: widths 4 and 10 give 2 - 5 = -3.
  const int x0 = bigTexture.width() / 2 - small.width() / 2;
  const int y0 = bigTexture.height() / 2 - small.height() / 2;
  // The part of the small image that lands inside the big one.
  const int firstColumn = std::max(0, -x0);
  // With widths 4 and 10, columns 3 to 6 are taken and land on 0 to 3, so x0 + i stays inside the
  // big row.
  const int endColumn = std::min(small.width(), bigTexture.width() - x0);
  const int firstRow = std::max(0, -y0);
  const int endRow = std::min(small.height(), bigTexture.height() - y0);
  auto target = bigTexture.pixelData();
  auto smallPixels = small.pixelData();
  for (int j = firstRow; j < endRow; ++j) {
    const auto* from = smallPixels.data() + static_cast<size_t>(j) * small.width();
    auto* row = target.data() + static_cast<size_t>(y0 + j) * bigTexture.width();
    for (int i = firstColumn; i < endColumn; ++i) {
      if (alpha || from[i].a != 0) row[x0 + i] = from[i];
    }
  }
  // One apply after the last row also covers the pixels ComplexTwoTextures copied in beforehand.
  bigTexture.apply();
}

namespace {

bool UsableSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= engine::Texture2D::kMaxSide &&
         height <= engine::Texture2D::kMaxSide;
}

// The pixel keeps four channels whatever the format, so those the format lacks are filled with
// 255: (10, 20, 30, 40) becomes (10, 20, 30, 255) for RGB24 and (255, 255, 255, 40) for Alpha8.
engine::Color32 InFormat(engine::Color32 pixel, engine::TextureFormat format) {
  switch (format) {
    case engine::TextureFormat::RGB24:
      return {pixel.r, pixel.g, pixel.b, 255};
    case engine::TextureFormat::Alpha8:
      return {255, 255, 255, pixel.a};
    case engine::TextureFormat::RGBA32:
    case engine::TextureFormat::ARGB32:
      break;
  }
  return pixel;
}

}  // namespace

std::shared_ptr<engine::Texture2D> TextureScale::ScaleTexture(const std::shared_ptr<Texture2D>& source,
                                                              int targetWidth, int targetHeight) {
  if (!source) {
    LogUtility::LogError("TextureScale: ScaleTexture needs a texture");
    return nullptr;
  }
  if (!UsableSize(targetWidth, targetHeight)) {
    LogUtility::LogError(fmt::format("TextureScale: cannot scale to {} x {}", targetWidth, targetHeight));
    return nullptr;
  }
  auto result = std::make_shared<Texture2D>(targetWidth, targetHeight);
  auto pixels = result->pixelData();
  const float width = static_cast<float>(targetWidth);
  const float height = static_cast<float>(targetHeight);
  for (int y = 0; y < targetHeight; ++y) {
    // The half step aims at the middle of the pixel: four rows read at 0.125, 0.375, 0.625 and
    // 0.875.
    const float v = (static_cast<float>(y) + 0.5f) / height;
    for (int x = 0; x < targetWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / width;
      pixels[static_cast<size_t>(y) * targetWidth + x] = engine::Color32(source->getPixelBilinear(u, v));
    }
  }
  result->apply();
  return result;
}

std::shared_ptr<engine::Texture2D> TextureScale::ScaleTextureBilinear(
    const std::shared_ptr<Texture2D>& source, int targetWidth, int targetHeight) {
  // A tint of all ones leaves the colours as they are; the null and size checks happen in
  // ThreadedScale.
  return TextureScaleThread::Bilinear(source, targetWidth, targetHeight, engine::Color(1, 1, 1, 1));
}

std::shared_ptr<engine::Texture2D> TextureScale::DeCompress(const std::shared_ptr<Texture2D>& source) {
  if (!source) {
    LogUtility::LogError("TextureScale: DeCompress needs a texture");
    return nullptr;
  }
  return ChangeFormat(source, source->format());
}

std::shared_ptr<engine::Texture2D> TextureScale::ChangeFormat(const std::shared_ptr<Texture2D>& source,
                                                              engine::TextureFormat newFormat) {
  if (!source) {
    LogUtility::LogError("TextureScale: ChangeFormat needs a texture");
    return nullptr;
  }
  // std::transform does not check the room in its output, so the copy takes the source's size and
  // mip setting to give both pixel spans the same layout.
  auto result = std::make_shared<Texture2D>(source->width(), source->height(), newFormat, source->mipChain());
  auto from = source->pixelData();
  auto into = result->pixelData();
  std::transform(from.begin(), from.end(), into.begin(),
                 [newFormat](engine::Color32 pixel) { return InFormat(pixel, newFormat); });
  result->apply();
  return result;
}

}  // namespace Foundation
