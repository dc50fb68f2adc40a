#pragma once
// An explosion where a shot or bomb landed: plays "hit" once, then returns to the pool. Not shown once
// the fight is over (after the core was hit, for example).
#include <string_view>

#include "battle/fx/FxModel.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/SkeletonPlayer.h"

class BoomFxModel : public FxModel {
 public:
  void Initial(engine::Vector3 pos, float fxScale, bool playSound) override;
  // The skeleton's tint, from "RRGGBB[AA]".
  void SetColor(std::string_view colorHex);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
};
