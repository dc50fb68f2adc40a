/*
 * Init places the blast and stores its callback; Show then plays the sound and the "start"
 * animation, and its ending runs the callback and returns the object to the pool. Init must come
 * before Show, because the ending consumes the stored callback.
 */
#include "battle/fx/FxStartBoomModel.h"

#include "battle/detail/EffectPlay.h"
#include "engine/scene/SceneObject.h"

using engine::Vector3;
using namespace battle::detail;

void FxStartBoomModel::awake() {
  _skeletonAnimation =
      engine::Handle<engine::SkeletonPlayer>(getComponentInChildren<engine::SkeletonPlayer>(true));
}

void FxStartBoomModel::Init(const std::vector<std::any>& objs) {
  // A pooled object may still hold the callback of an earlier play.
  _callback = nullptr;
  if (objs.size() > 1) {
    if (const auto* fn = std::any_cast<std::function<void()>>(&objs[1])) _callback = *fn;
  }
  if (!objs.empty()) transform().setPosition(std::any_cast<Vector3>(objs[0]));
}

void FxStartBoomModel::Show() {
  PlayBoomSound();
  engine::Handle<FxStartBoomModel> self(this);
  auto finish = [self] {
    FxStartBoomModel* fx = self.get();
    if (!fx) return;
    std::function<void()> callback = std::move(fx->_callback);
    fx->_callback = nullptr;
    if (callback) callback();
    fx->ReturnPool();
  };
  // Without its animation the blast ends at once, so the level-end road never stalls on a bad template.
  if (!PlayOnce(_skeletonAnimation.get(), "start", finish)) finish();
}

void FxStartBoomModel::OnShowEnd() {
  // Here the return precedes the callback, the reverse of Show.
  ReturnPool();
  std::function<void()> callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}
