#pragma once
// A sprite on a canvas: simple, nine-sliced, tiled or filled. Hits ignore the colour and the fill; an
// alphaHitThreshold above 0 asks the sprite's texel under the point.
#include <memory>
#include <utility>

#include "engine/asset/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

enum class ImageType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic, public LayoutSource {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite);
  const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
  void setOverrideSprite(std::shared_ptr<Sprite> sprite);
  // The override when set, else the sprite.
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  ImageType type() const { return type_; }
  void setType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool on) { fillClockwise_ = on; }
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool on) { fillCenter_ = on; }
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }
  float alphaHitThreshold() const { return alphaHitThreshold_; }
  void setAlphaHitThreshold(float threshold) { alphaHitThreshold_ = threshold; }

  // sizeDelta = the active sprite's pixels x 100 / its pixels per unit; nothing without a sprite.
  void setNativeSize();
  // The active sprite's size in canvas units (zero without one).
  Vector2 nativeSize() const;

  bool hitsLocalPoint(Vector2 local) const override;
  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  // Simple and filled images prefer their native size; sliced and tiled ones their borders.
  float minWidth() const override { return 0.f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.f; }
  float minHeight() const override { return 0.f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.f; }

  static void Bind(Binder<Image>& b);

 private:
  // The texel under a point of the rect, in the sprite's texture; false outside the sprite.
  bool texelAt(Vector2 local, int& x, int& y) const;
  float preferredAlong(int axis) const;

  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float alphaHitThreshold_ = 0.f;
};

template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<ImageType, std::string_view> entries[] = {{ImageType::Simple, "Simple"},
                                                                       {ImageType::Sliced, "Sliced"},
                                                                       {ImageType::Tiled, "Tiled"},
                                                                       {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, std::string_view> entries[] = {
      {FillMethod::Horizontal, "Horizontal"},
      {FillMethod::Vertical, "Vertical"},
      {FillMethod::Radial90, "Radial90"},
      {FillMethod::Radial180, "Radial180"},
      {FillMethod::Radial360, "Radial360"}};
};

}  // namespace engine
