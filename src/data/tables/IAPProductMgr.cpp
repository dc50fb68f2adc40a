/*
 * Loads the store products into one list and answers lookups by scanning it, so with duplicate
 * keys the first row in file order wins and a miss gives null.
 */
#include "data/tables/IAPProductMgr.h"

#include "data/tables/Files.h"

void IAPProductMgr::ReadFile() {
  productConfigList = ReadRows<IAPProductConfig>(Files::Get().IAPProductConfig);
}

std::shared_ptr<IAPProductConfig> IAPProductMgr::GetProductConfig(const std::string& productId) const {
  for (const auto& row : productConfigList)
    if (row->productId == productId) return row;
  return nullptr;
}

std::shared_ptr<IAPProductConfig> IAPProductMgr::GetProductConfigById(int id) const {
  for (const auto& row : productConfigList)
    if (row->id == id) return row;
  return nullptr;
}

// "$4.99" gives "4.99" and "$1$2" gives "1"; a lone "$" gives an empty string, not nullopt.
std::optional<std::string> IAPProductMgr::GetProductUSPrice(const std::string& productId) const {
  auto row = GetProductConfig(productId);
  if (!row) return std::nullopt;
  auto dollar = row->showMoney.find('$');
  if (dollar == std::string::npos) return std::nullopt;
  // Only the piece between the first "$" and any further one.
  auto next = row->showMoney.find('$', dollar + 1);
  // The npos check keeps the length from being computed out of npos when there is no second "$".
  return row->showMoney.substr(dollar + 1, next == std::string::npos ? std::string::npos : next - dollar - 1);
}
