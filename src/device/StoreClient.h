#pragma once
// The phone's in-app purchase store as the purchase controller reaches it: connect, fetch the products and
// the earlier purchases, buy, confirm, restore, and nine events. Every answer and event comes later, on the
// main thread (at a frame begin), never inside the call that asked for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Decimal.h"

namespace device {

enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;  // "$4.99", for labels
  std::string isoCurrencyCode;       // "USD"
  engine::Decimal localizedPrice;    // 4.99
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
};

struct CartItem {
  std::shared_ptr<const Product> product;  // may be null
};

struct Order {
  std::string transactionId;
  std::vector<CartItem> cart;
  std::string receipt;  // the store's receipt text; carries the purchase token

  // For logs: the transaction and the products, never the receipt.
  std::string text() const;
};

// One handler per store event; an empty one drops its event.
struct StoreEvents {
  std::function<void()> storeConnected;
  std::function<void(const std::string& description)> storeDisconnected;
  std::function<void(const std::vector<ProductDefinition>& failed)> productsFetchFailed;
  std::function<void(const std::vector<std::shared_ptr<const Product>>& products)> productsFetched;
  std::function<void(const std::vector<Order>& confirmedOrders)> purchasesFetched;
  std::function<void(const std::string& description)> purchasesFetchFailed;
  std::function<void(const Order& order)> purchasePending;
  std::function<void(const Order& order)> purchaseFailed;
  std::function<void(const Order& order)> purchaseConfirmed;
};

class StoreClient {
 public:
  using Completion = std::function<void(bool ok, const std::string& error)>;
  virtual ~StoreClient() = default;

  // Replaces the handlers of every later event.
  virtual void subscribe(StoreEvents events) = 0;
  // Completes later; may also throw at once.
  virtual void connect(Completion done) = 0;
  virtual void fetchProducts(const std::vector<ProductDefinition>& definitions) = 0;
  virtual void fetchPurchases() = 0;
  virtual void purchase(const std::string& productId) = 0;
  virtual void confirm(const Order& order) = 0;
  // Null before the products are fetched or for an id the store does not have.
  virtual std::shared_ptr<const Product> getProduct(const std::string& productId) const = 0;
  virtual void restoreTransactions(Completion done) = 0;
};

// The installed store client (the desktop one from the engine's start) and its replacement.
std::shared_ptr<StoreClient> storeClient();
void setStoreClient(std::shared_ptr<StoreClient> client);

// A receipt as the phone's store writes it: {"Store", "TransactionID", "Payload"}, the payload holding
// {"json", "signature", "skuDetails", "isPurchaseHistorySupported"} and "json" the order's
// {"orderId", "packageName", "productId", "purchaseToken"}, each nested level as JSON text.
std::string MakeReceipt(const std::string& store, const std::string& transactionId,
                        const std::string& orderId, const std::string& productId,
                        const std::string& purchaseToken);

}  // namespace device
