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
  auto result = std::make_shared<Texture2D>(big.width(), big.height(), engine::TextureFormat::RGBA32, false);
  auto target = result->pixelData();
  auto bigPixels = big.pixelData();
  std::copy(bigPixels.begin(), bigPixels.end(), target.begin());
  PasteCentred(*result, *SmallTexture, alpha);
  return result;
}

void TextureScale::PasteCentred(Texture2D& bigTexture, const Texture2D& small, bool alpha) {
  const int x0 = bigTexture.width() / 2 - small.width() / 2;
  const int y0 = bigTexture.height() / 2 - small.height() / 2;
  // The part of the small image that lands inside the big one.
  const int firstColumn = std::max(0, -x0);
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
  bigTexture.apply();
}

}  // namespace Foundation
