#pragma once
// The star blast over the map at the end of a level. Its callback runs when "start" completes, before the
// effect leaves; it does not leave with the map, since the level-end road plays it after the map is gone.
#include <functional>

#include "battle/fx/FxModel.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/SkeletonPlayer.h"

class FxStartBoomModel : public FxModel {
 public:
  // [Vector3 position, std::function<void()> callback]; a missing or other second value means none.
  void Init(const std::vector<std::any>& objs) override;
  void Show();
  void OnShowEnd();

 protected:
  void awake() override;

 private:
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
  std::function<void()> _callback;
};
