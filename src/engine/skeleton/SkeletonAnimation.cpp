/*
 * Ties a player's data, skeleton and state together and advances the registered players.
 * startAnimation hands over the data first, because setData clears the tracks and setAnimation
 * looks its name up in that data.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/app/Engine.h"

namespace engine {

void SkeletonAnimation::setSkeletonData(std::shared_ptr<SkeletonData> newData) {
  data = std::move(newData);
  skeleton_.setData(data);
  state_.setData(data);
}

void SkeletonAnimation::startAnimation(Behaviour& host) {
  skeleton_.setData(data);
  state_.setData(data);
  if (SkeletonScheduler* s = SkeletonScheduler::current()) s->add(host, *this);
  if (!initialAnimation.empty()) state_.setAnimation(0, initialAnimation, initialLoop);
}

SkeletonScheduler* SkeletonScheduler::current() {
  Engine* e = Engine::current();
  return e ? &e->skeletons() : nullptr;
}

void SkeletonScheduler::add(Behaviour& host, SkeletonAnimation& animation) {
  entries_.push_back({Handle<Behaviour>(&host), &animation});
}

// The snapshot is kept between frames so that a frame allocates nothing once the set is stable.
void SkeletonScheduler::advance(float scaledDt) {
  std::erase_if(entries_, [](const Entry& e) { return e.host.get() == nullptr; });
  snapshot_.assign(entries_.begin(), entries_.end());
  // Listeners run inside update and may add players or destroy hosts, so the loop walks the copy
  // and asks each handle again. A player added meanwhile first moves in the next call.
  for (const Entry& e : snapshot_) {
    Behaviour* host = e.host.get();
    if (host && host->isActiveAndEnabled()) e.animation->state_.update(scaledDt * e.animation->timeScale);
  }
}

}  // namespace engine
