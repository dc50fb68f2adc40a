#pragma once
// The data check's look at the pictures and templates the windows load by a number: each air vehicle's
// picture and piece slots (at least one slot per piece), the leaderboard's medals and every flag a player
// or a bot can carry.
#include "data/check/DataCheck.h"

class WindowAssetRules final : public datacheck::DataRules {
 public:
  static constexpr int kMedals = 3;
  static constexpr int kCountries = 199;

  void Check(datacheck::DataCheck& c) override;
};
