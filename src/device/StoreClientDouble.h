#pragma once
// A store for tests: scripted connection, products, earlier purchases and the outcome of each purchase,
// orders injected unprompted, and every call recorded. Orders left unconfirmed come again as pending with
// every fetch of purchases, so the same double installed after a restart redelivers them.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/StoreClientBase.h"

namespace device {

enum class ConnectOutcome { Ok, Fail, Throw, Never };

enum class PurchaseOutcome {
  Pending,    // a pending order with a receipt
  EmptyCart,  // a pending order without items
  Failed,     // the purchase-failed event
  Silence,    // no answer at all
};

struct PurchaseScript {
  PurchaseOutcome outcome = PurchaseOutcome::Pending;
  std::string receipt;  // empty: a well-formed receipt naming the order
};

class StoreClientDouble final : public StoreClientBase {
 public:
  ConnectOutcome connectOutcome = ConnectOutcome::Ok;
  // Product id to price; empty: the shipped price list.
  std::map<std::string, ProductMetadata, std::less<>> prices;
  // Confirmed before this run; fetched purchases list them.
  std::vector<Order> earlierPurchases;
  // Confirmations are recorded but never reach the store, as when the game dies before they are sent.
  bool dropConfirmations = false;
  bool restoreOk = true;
  std::string restoreError;

  void queuePurchase(PurchaseOutcome outcome, std::string receipt = {});
  // A pending order for the product at the next frame begin, as if the store sent it by itself.
  Order injectPending(const std::string& productId, std::string receipt = {});
  // The order as given, pending at the next frame begin (an order a store wrote wrongly).
  void injectOrder(const Order& order) { sendPending(order); }
  // Every unconfirmed order once more as pending.
  void redeliver();
  // An order of a fetched product, as the store would write it.
  Order makeOrder(const std::string& productId, std::string receipt = {});

  int confirmations(const std::string& transactionId) const;
  int confirmationsOfProduct(const std::string& productId) const;
  const std::vector<Order>& unconfirmed() const { return unconfirmed_; }
  const std::vector<std::string>& calls() const { return calls_; }

  void connect(Completion done) override;
  void fetchProducts(const std::vector<ProductDefinition>& definitions) override;
  void fetchPurchases() override;
  void purchase(const std::string& productId) override;
  void confirm(const Order& order) override;
  std::shared_ptr<const Product> getProduct(const std::string& productId) const override;
  void restoreTransactions(Completion done) override;

 private:
  void sendPending(const Order& order);

  std::map<std::string, std::shared_ptr<const Product>, std::less<>> products_;
  std::deque<PurchaseScript> purchaseQueue_;
  std::vector<Order> unconfirmed_;
  std::vector<Order> confirmed_;
  std::vector<std::string> calls_;
  int nextOrder_ = 1;
};

}  // namespace device
