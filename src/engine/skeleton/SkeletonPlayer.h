#pragma once
// A skeletal animation in the world (see SkeletonAnimation), advanced by deltaTime times the player's, the
// state's and the track's scales.
#include "engine/scene/Behaviour.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

template <class T>
class Binder;

class SkeletonPlayer : public Behaviour, public SkeletonAnimation {
 public:
  int sortingOrder = 0;

  static void Bind(Binder<SkeletonPlayer>& b);

 protected:
  void awake() override { startAnimation(*this); }
};

}  // namespace engine
