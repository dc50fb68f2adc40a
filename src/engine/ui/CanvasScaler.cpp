/*
 * Works out a canvas scale from the screen size, the reference resolution and the match between
 * width and height.
 */
#include "engine/ui/CanvasScaler.h"

namespace engine {

float CanvasScaler::scaleFor(float screenWidth, float screenHeight) const {
  if (mode_ != CanvasScaleMode::ScaleWithScreenSize) return 1.f;
  // The negated form also turns away NaN, which fails every comparison.
  if (!(screenWidth > 0.f && screenHeight > 0.f && referenceResolution_.x > 0.f &&
        referenceResolution_.y > 0.f))
    return 1.f;
  // Interpolating the logarithms keeps a match of 0.5 fair to both axes.
  float logWidth = math::log(screenWidth / referenceResolution_.x, 2.f);
  float logHeight = math::log(screenHeight / referenceResolution_.y, 2.f);
  // With reference 1080x1920, screen 2160x1920 and match 0.5, the logarithms are 1 and 0, so the
  // scale is 2^0.5, about 1.41.
  return math::pow(2.f, math::lerp(logWidth, logHeight, match_));
}

void CanvasScaler::Bind(Binder<CanvasScaler>& b) {
  b.field("mode", &CanvasScaler::mode_)
      .field("referenceResolution", &CanvasScaler::referenceResolution_)
      .field("matchWidthOrHeight", &CanvasScaler::match_);
}

}  // namespace engine
