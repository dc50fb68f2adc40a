#pragma once
// A skeletal animation in the world (see SkeletonAnimation), advanced by deltaTime times the player's, the
// state's and the track's scales, and drawn in the world with its regions.
#include "engine/render/WorldDrawable.h"
#include "engine/scene/Behaviour.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

template <class T>
class Binder;

class SkeletonPlayer : public Behaviour, public SkeletonAnimation, public render::WorldDrawable {
 public:
  int sortingOrder = 0;

  bool drawsNow() const override { return enabled(); }
  int drawOrder() const override { return sortingOrder; }
  void collect(std::vector<render::DrawItem>& out, const render::ViewContext& view) const override;

  static void Bind(Binder<SkeletonPlayer>& b);

 protected:
  void awake() override { startAnimation(*this); }
};

}  // namespace engine
