/*
 * Plays the boss's recovery animation once from untyped arguments, then returns to the pool, at
 * once if the fight is over or it can't play.
 */
#include "battle/fx/BossRecoverFxModel.h"

#include "battle/detail/EffectPlay.h"
#include "engine/scene/SceneObject.h"

using engine::Vector3;
using namespace battle::detail;

void BossRecoverFxModel::awake() {
  _skeletonAnimation =
      engine::Handle<engine::SkeletonPlayer>(getComponentInChildren<engine::SkeletonPlayer>(true));
  ListenForMapEnd();
}

void BossRecoverFxModel::onDestroy() {
  StopListeningForMapEnd();
}

void BossRecoverFxModel::Init(const std::vector<std::any>& objs) {
  if (!Fighting()) {
    ReturnPool();
    return;
  }
  // The arguments are a Vector3 and then an int; another type or a shorter list throws.
  const auto position = std::any_cast<Vector3>(objs.at(0));
  // 40 is full size, so 20 gives 0.5.
  const float scale = static_cast<float>(std::any_cast<int>(objs.at(1))) / 40.f;
  transform().setPosition(position);
  transform().setLocalScale(Vector3(scale, scale, scale));
  engine::Handle<BossRecoverFxModel> self(this);
  if (!PlayOnce(_skeletonAnimation.get(), "start", [self] {
        if (BossRecoverFxModel* fx = self.get()) fx->ReturnPool();
      }))
    ReturnPool();
}
