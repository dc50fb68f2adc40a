#pragma once
// How a root canvas scales with the screen: s = 2^lerp(log2(sw/rw), log2(sh/rh), match), or 1 at constant
// pixel size.
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/template/Binder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class CanvasScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public UiBehaviour {
 public:
  CanvasScaleMode mode() const { return mode_; }
  void setMode(CanvasScaleMode mode) { mode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vector2 size) { referenceResolution_ = size; }
  // 0 matches the width, 1 the height; clamped to 0..1 when used.
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match) { match_ = match; }

  // Screen pixels per canvas unit for a screen of this size (1 for a degenerate size).
  float scaleFor(float screenWidth, float screenHeight) const;

  static void Bind(Binder<CanvasScaler>& b);

 private:
  CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1080.f, 1920.f};
  float match_ = 0.f;
};

template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr std::pair<CanvasScaleMode, std::string_view> entries[] = {
      {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

}  // namespace engine
