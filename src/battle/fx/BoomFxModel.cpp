/*
 * Shows a one-time explosion at a point and gives the object back to its pool when the animation
 * ends or can't play.
 */
#include "battle/fx/BoomFxModel.h"

#include "battle/detail/EffectPlay.h"
#include "core/Utils.h"
#include "engine/scene/SceneObject.h"

using engine::Vector3;
using namespace battle::detail;

void BoomFxModel::awake() {
  _skeletonAnimation =
      engine::Handle<engine::SkeletonPlayer>(getComponentInChildren<engine::SkeletonPlayer>(true));
  ListenForMapEnd();
}

void BoomFxModel::onDestroy() {
  StopListeningForMapEnd();
}

void BoomFxModel::Initial(Vector3 pos, float fxScale, bool playSound) {
  // Returns before the sound, so a late shot is silent too.
  if (!Fighting()) {
    ReturnPool();
    return;
  }
  transform().setPosition(pos);
  transform().setLocalScale(Vector3(fxScale, fxScale, fxScale));
  // The animation may complete after this object is gone; the handle then gives null.
  engine::Handle<BoomFxModel> self(this);
  if (!PlayOnce(_skeletonAnimation.get(), "hit", [self] {
        if (BoomFxModel* fx = self.get()) fx->ReturnPool();
      }))
    ReturnPool();
  if (playSound) PlayBoomSound();
}

void BoomFxModel::SetColor(std::string_view colorHex) {
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->skeleton().color = Utils::HexToColor(colorHex);
}
