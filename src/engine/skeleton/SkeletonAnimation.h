#pragma once
// What a world and a UI skeleton player share: the data, the skeleton, the animation state, the initial
// animation and the player's time scale. The scheduler advances every live one at the animation phase, in
// creation order, only while its component is enabled and active (an inactive skeleton neither advances
// nor catches up).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonState.h"

namespace engine {

class SkeletonAnimation {
 public:
  virtual ~SkeletonAnimation() = default;

  std::shared_ptr<SkeletonData> data;
  // Set on track 0 at awake when not empty.
  std::string initialAnimation;
  bool initialLoop = false;
  float timeScale = 1.f;

  SkeletonState& state() { return state_; }
  Skeleton& skeleton() { return skeleton_; }
  const Skeleton& skeleton() const { return skeleton_; }
  // Takes new data: the skeleton's slots and the state's tracks start afresh.
  void setSkeletonData(std::shared_ptr<SkeletonData> newData);

 protected:
  // At the host's awake: the data's slots and tracks, the scheduler, the initial animation.
  void startAnimation(Behaviour& host);

 private:
  friend class SkeletonScheduler;
  SkeletonState state_;
  Skeleton skeleton_;
};

// The shared fields of a player class, for its binding table.
template <class Player, class B>
void bindSkeletonAnimation(B& b) {
  using A = SkeletonAnimation;
  b.field("data", static_cast<std::shared_ptr<SkeletonData> Player::*>(&A::data))
      .field("initialAnimation", static_cast<std::string Player::*>(&A::initialAnimation))
      .field("initialLoop", static_cast<bool Player::*>(&A::initialLoop))
      .field("timeScale", static_cast<float Player::*>(&A::timeScale));
}

class SkeletonScheduler {
 public:
  static SkeletonScheduler* current();
  void add(Behaviour& host, SkeletonAnimation& animation);
  void advance(float scaledDt);

 private:
  struct Entry {
    Handle<Behaviour> host;
    SkeletonAnimation* animation;  // part of the host: valid while the handle is
  };
  std::vector<Entry> entries_;
  std::vector<Entry> snapshot_;
};

}  // namespace engine
