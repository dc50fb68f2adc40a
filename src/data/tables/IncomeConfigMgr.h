/*
 * Holds a single shared settings row, null until a read fills it.
 */
#pragma once
#include <memory>

#include "data/tables/ConfigManager.h"
#include "data/tables/IncomeConfig.h"

// The offline-income settings: row 0 of its table.
class IncomeConfigMgr : public TableManager<IncomeConfigMgr> {
 public:
  // The leading "::" names the struct, because the accessor IncomeConfig hides that name inside
  // the class.
  std::shared_ptr<::IncomeConfig> incomeConfig;
  const std::shared_ptr<::IncomeConfig>& IncomeConfig() const { return incomeConfig; }

 protected:
  void ReadFile() override;
};
