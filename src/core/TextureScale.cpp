#include "core/TextureScale.h"

#include <algorithm>

#include "core/LogUtility.h"

namespace Foundation {

std::shared_ptr<engine::Texture2D> TextureScale::ComplexTwoTextures(
    const std::shared_ptr<Texture2D>& BigTexture, const std::shared_ptr<Texture2D>& SmallTexture,
    bool alpha) {
  if (!BigTexture || !SmallTexture) {
    LogUtility::LogError("TextureScale: ComplexTwoTextures needs two textures");
    return nullptr;
  }
  const Texture2D& big = *BigTexture;
  const Texture2D& small = *SmallTexture;
  auto result = std::make_shared<Texture2D>(big.width(), big.height(), engine::TextureFormat::RGBA32, false);
  auto target = result->pixelData();
  auto bigPixels = big.pixelData();
  std::copy(bigPixels.begin(), bigPixels.end(), target.begin());

  const int x0 = big.width() / 2 - small.width() / 2;
  const int y0 = big.height() / 2 - small.height() / 2;
  // The part of the small image that lands inside the big one.
  const int firstColumn = std::max(0, -x0);
  const int endColumn = std::min(small.width(), big.width() - x0);
  const int firstRow = std::max(0, -y0);
  const int endRow = std::min(small.height(), big.height() - y0);
  auto smallPixels = small.pixelData();
  for (int j = firstRow; j < endRow; ++j) {
    const auto* from = smallPixels.data() + static_cast<size_t>(j) * small.width();
    auto* row = target.data() + static_cast<size_t>(y0 + j) * big.width();
    for (int i = firstColumn; i < endColumn; ++i) {
      if (alpha || from[i].a != 0) row[x0 + i] = from[i];
    }
  }
  result->apply();
  return result;
}

}  // namespace Foundation
