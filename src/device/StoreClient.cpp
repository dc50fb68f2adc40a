/*
 * Holds the shared store client, builds receipt text and delivers store events later through the
 * main thread queue. Clients derived from StoreClientBase send their events through post(), which
 * keeps handlers from running inside the request.
 */
#include "device/StoreClient.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "device/DesktopStoreClient.h"
#include "device/StoreClientBase.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"

namespace device {

namespace {

std::shared_ptr<StoreClient>& installed() {
  static std::shared_ptr<StoreClient> client = [] {
    engine::StaticReset::add(&client, [] { client = std::make_shared<DesktopStoreClient>(); });
    return std::make_shared<DesktopStoreClient>();
  }();
  return client;
}

}  // namespace

std::string Order::text() const {
  std::string products;
  for (const CartItem& item : cart) {
    if (!products.empty()) products += ",";
    // A cart item may have no product; it still shows in the log as "(none)".
    products += item.product ? item.product->definition.id : "(none)";
  }
  return fmt::format("order {} [{}]", transactionId, products);
}

std::shared_ptr<StoreClient> storeClient() {
  return installed();
}

void setStoreClient(std::shared_ptr<StoreClient> client) {
  installed() = std::move(client);
}

std::string MakeReceipt(const std::string& store, const std::string& transactionId,
                        const std::string& orderId, const std::string& productId,
                        const std::string& purchaseToken) {
  // ordered_json keeps the keys in the order written here. Each level is dumped to a string before
  // it goes into the next, so a reader must parse three times to reach the purchase token.
  const nlohmann::ordered_json order = {{"orderId", orderId},
                                        {"packageName", "com.quarnfell.game"},
                                        {"productId", productId},
                                        {"purchaseToken", purchaseToken}};
  const nlohmann::ordered_json payload = {
      {"json", order.dump()}, {"signature", ""}, {"skuDetails", ""}, {"isPurchaseHistorySupported", true}};
  const nlohmann::ordered_json receipt = {
      {"Store", store}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
  return receipt.dump();
}

void StoreClientBase::post(std::function<void(const StoreEvents&)> fn) {
  // A weak pointer keeps a queued event from prolonging the client's life. The client must be
  // owned by a shared_ptr, or this pointer is empty and the event is dropped.
  std::weak_ptr<StoreClientBase> self = weak_from_this();
  engine::MainThreadQueue::post([self, fn = std::move(fn)] {
    if (auto live = self.lock()) fn(live->events_);
  });
}

}  // namespace device
