#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/Binder.h"
#include "engine/Engine.h"

namespace engine {

void SkeletonPlayer::setSkeletonData(std::shared_ptr<SkeletonData> newData) {
  data = std::move(newData);
  skeleton_.setData(data);
  state_.setData(data);
}

void SkeletonPlayer::awake() {
  skeleton_.setData(data);
  state_.setData(data);
  if (SkeletonScheduler* s = SkeletonScheduler::current()) s->add(*this);
  if (!initialAnimation.empty()) state_.setAnimation(0, initialAnimation, initialLoop);
}

void SkeletonPlayer::advance(float dt) {
  state_.update(dt * timeScale);
}

void SkeletonPlayer::Bind(Binder<SkeletonPlayer>& b) {
  b.field("data", &SkeletonPlayer::data)
      .field("initialAnimation", &SkeletonPlayer::initialAnimation)
      .field("initialLoop", &SkeletonPlayer::initialLoop)
      .field("timeScale", &SkeletonPlayer::timeScale)
      .field("sortingOrder", &SkeletonPlayer::sortingOrder);
}

SkeletonScheduler* SkeletonScheduler::current() {
  Engine* e = Engine::current();
  return e ? &e->skeletons() : nullptr;
}

// The snapshot is kept between frames so that a frame allocates nothing once the set is stable.
void SkeletonScheduler::advance(float scaledDt) {
  std::erase_if(players_, [](const Handle<SkeletonPlayer>& h) { return h.get() == nullptr; });
  snapshot_.assign(players_.begin(), players_.end());
  for (const auto& h : snapshot_) {
    SkeletonPlayer* p = h.get();
    if (p && p->isActiveAndEnabled()) p->advance(scaledDt);
  }
}

}  // namespace engine
