/*
 * Declares the holder of the store product rows, with one shared list behind the accessors and the
 * lookups by store id, row id and price.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/IAPProductConfig.h"

class IAPProductMgr : public TableManager<IAPProductMgr> {
 public:
  std::vector<std::shared_ptr<IAPProductConfig>> productConfigList;

  const std::vector<std::shared_ptr<IAPProductConfig>>& IAPProductConfigs() const {
    return productConfigList;
  }
  // Hands out the same list as IAPProductConfigs, by reference, so a caller sees the new rows
  // after ReadFile assigns them.
  const std::vector<std::shared_ptr<IAPProductConfig>>& GetProductConfigs() const {
    return productConfigList;
  }
  // Exact, case-sensitive match.
  std::shared_ptr<IAPProductConfig> GetProductConfig(const std::string& productId) const;
  std::shared_ptr<IAPProductConfig> GetProductConfigById(int id) const;
  // The shown price after the first "$"; nullopt without the product or without a "$".
  std::optional<std::string> GetProductUSPrice(const std::string& productId) const;

 protected:
  void ReadFile() override;
};
