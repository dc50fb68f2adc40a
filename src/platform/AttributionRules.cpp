/*
 * Keeps the AdjustContentData rows read by Load, so that Check can test that no two share Type,
 * Parameter1 and Parameter2.
 */
#include "platform/AttributionRules.h"

#include <tuple>

using datacheck::DataCheck;

void AttributionRules::Load(DataCheck& c) {
  attribution_ = c.Load<AdjustContentData>(c.Path("AdjustContentData"));
}

void AttributionRules::Check(DataCheck& c) {
  c.CheckUnique(c.Path("AdjustContentData"), attribution_, "Type",
                [](const AdjustContentData& a) { return std::tuple(a.Type, a.Parameter1, a.Parameter2); });
}
