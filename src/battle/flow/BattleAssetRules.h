#pragma once
// The data check's look at the files the battle loads by name from the tables: each level's layer and
// core textures (readable, fitting the base, the target at most 1080 x 1080), its background and its map
// template, the shot templates of every cannon kind and skin, and every sound clip the game plays.
#include "data/check/DataCheck.h"

class BattleAssetRules final : public datacheck::DataRules {
 public:
  static constexpr int kMaxTargetSide = 1080;
  static constexpr int kMinBackgroundWidth = 1080;
  static constexpr int kMinBackgroundHeight = 1920;

  void Check(datacheck::DataCheck& c) override;
};
