#pragma once
// A skeletal animation on a canvas (see SkeletonAnimation): a graphic of its canvas, tinted by its colour,
// advanced like the world player.
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UISkeletonPlayer : public Graphic, public SkeletonAnimation {
 public:
  // The regions in the rect's space, tinted by the graphic's colour.
  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  static void Bind(Binder<UISkeletonPlayer>& b);

 protected:
  void awake() override {
    Graphic::awake();
    startAnimation(*this);
  }
};

}  // namespace engine
