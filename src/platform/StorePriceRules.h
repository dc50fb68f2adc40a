#pragma once
// The data check's rule for the desktop store's price list: every product the store is asked for has a
// readable price there.
#include "data/check/DataCheck.h"

class StorePriceRules final : public datacheck::DataRules {
 public:
  void Check(datacheck::DataCheck& c) override;
};
