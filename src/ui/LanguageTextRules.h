#pragma once
// The data check's rules for the language table: ten filled columns everywhere, every text the code shows
// present with exactly the arguments the code formats into it, and every text id the tables name present.
#include "core/RecordReader.h"
#include "data/check/DataCheck.h"
#include "ui/LanguageData.h"

class LanguageTextRules final : public datacheck::DataRules {
 public:
  void Load(datacheck::DataCheck& c) override;
  void Check(datacheck::DataCheck& c) override;

 private:
  void CheckRows(datacheck::DataCheck& c);

  datacheck::Rows<LanguageData> language_;
};
