#pragma once
// The data check's rule for the attribution table: one row per milestone kind and parameters.
#include "core/RecordReader.h"
#include "data/check/DataCheck.h"
#include "platform/AdjustContentData.h"

class AttributionRules final : public datacheck::DataRules {
 public:
  void Load(datacheck::DataCheck& c) override;
  void Check(datacheck::DataCheck& c) override;

 private:
  datacheck::Rows<AdjustContentData> attribution_;
};
