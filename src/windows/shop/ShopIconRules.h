#pragma once
// The data check's rule for the shop's pictures: every goods row's icon is a picture of the assets, where
// the shop looks for it (skins among the skin pictures, other goods among the shop's).
#include "data/check/DataCheck.h"

class ShopIconRules final : public datacheck::DataRules {
 public:
  void Check(datacheck::DataCheck& c) override;
};
