#pragma once
// A skeletal animation in the world: data, a skeleton and its animation state, advanced in the frame's
// animation phase by deltaTime times the player's, the state's and the track's scales, only while it is
// enabled and active (an inactive skeleton neither advances nor catches up).
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonState.h"

namespace engine {

template <class T>
class Binder;

class SkeletonPlayer : public Behaviour {
 public:
  std::shared_ptr<SkeletonData> data;
  // Set on track 0 at awake when not empty.
  std::string initialAnimation;
  bool initialLoop = false;
  float timeScale = 1.f;
  int sortingOrder = 0;

  SkeletonState& state() { return state_; }
  Skeleton& skeleton() { return skeleton_; }
  // Takes new data: the skeleton's slots and the state's tracks start afresh.
  void setSkeletonData(std::shared_ptr<SkeletonData> newData);

  static void Bind(Binder<SkeletonPlayer>& b);

 protected:
  void awake() override;

 private:
  friend class SkeletonScheduler;
  void advance(float dt);

  SkeletonState state_;
  Skeleton skeleton_;
};

// Advances every live skeleton player at the animation phase, in creation order.
class SkeletonScheduler {
 public:
  static SkeletonScheduler* current();
  void add(SkeletonPlayer& player) { players_.emplace_back(&player); }
  void advance(float scaledDt);

 private:
  std::vector<Handle<SkeletonPlayer>> players_;
  std::vector<Handle<SkeletonPlayer>> snapshot_;
};

}  // namespace engine
