#pragma once
// The store of a desktop run: it connects at once, knows the products priced in "device/store" of the
// assets, and answers a purchase with a pending order one frame later. Orders live as long as the
// process; an order left unconfirmed comes again with the next fetch of purchases.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/StoreClientBase.h"

namespace device {

inline constexpr std::string_view kStorePricesAsset = "device/store";

// The priced products of a store price list: {"products": [{"productId", "price", "currency"}]}; a row
// without a readable price, or whose currency is not a text, is left out. Throws nothing; an unreadable
// list is empty.
std::map<std::string, ProductMetadata, std::less<>> ReadStorePrices(const std::string& text);

class DesktopStoreClient final : public StoreClientBase {
 public:
  void connect(Completion done) override;
  void fetchProducts(const std::vector<ProductDefinition>& definitions) override;
  void fetchPurchases() override;
  void purchase(const std::string& productId) override;
  void confirm(const Order& order) override;
  std::shared_ptr<const Product> getProduct(const std::string& productId) const override;
  void restoreTransactions(Completion done) override;

 private:
  std::map<std::string, std::shared_ptr<const Product>, std::less<>> products_;
  std::vector<Order> unconfirmed_;
  std::vector<Order> confirmed_;
  int nextOrder_ = 1;
};

}  // namespace device
