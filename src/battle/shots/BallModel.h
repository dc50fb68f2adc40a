#pragma once
// The plain shot of the general, shot and rocket cannons: a straight shot that plays its kind's explosion
// where it lands.
#include <string>

#include "battle/shots/BasicsModel.h"

class BallModel : public BasicsModel {
 public:
  // The skin's explosion template; empty: the kind's own, tinted.
  std::string BoomPrefabName;

  void EraseMask() override;
};
