#pragma once
// The flash where a boss restored erased pixels, scaled to the restored disc (radius / 40).
#include "battle/fx/FxModel.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/SkeletonPlayer.h"

class BossRecoverFxModel : public FxModel {
 public:
  // [Vector3 position, int radius]
  void Init(const std::vector<std::any>& objs) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
};
