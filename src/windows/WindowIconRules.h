#pragma once
// The data check's rule for the pictures the task and skin windows load by table names: each task's
// reward icon and each skin row's icon is a shipped picture.
#include "data/check/DataCheck.h"

class WindowIconRules final : public datacheck::DataRules {
 public:
  void Check(datacheck::DataCheck& c) override;
};
