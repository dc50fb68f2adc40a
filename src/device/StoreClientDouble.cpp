/*
 * Simulates a store whose answers a test scripts in advance. Requests are logged at once, while
 * answers go through post() and arrive later with the handlers of that moment. Pending orders made
 * by purchase, injectPending or injectOrder wait in unconfirmed_ until confirm() moves them to
 * confirmed_, and fetchPurchases reports both groups. Scripted outcomes are used up in the order
 * they were queued.
 */
#include "device/StoreClientDouble.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "device/DesktopStoreClient.h"
#include "engine/asset/Assets.h"
#include "engine/asset/TextAsset.h"

namespace device {

void StoreClientDouble::queuePurchase(PurchaseOutcome outcome, std::string receipt) {
  purchaseQueue_.push_back(PurchaseScript{outcome, std::move(receipt)});
}

Order StoreClientDouble::makeOrder(const std::string& productId, std::string receipt) {
  Order order;
  // Numbers run T1, T2 and so on, shared with the empty-cart orders in purchase(), so ids from
  // this double do not repeat.
  order.transactionId = fmt::format("T{}", nextOrder_++);
  auto product = getProduct(productId);
  if (!product) {
    // An order the store may send for a product this run did not fetch.
    product = std::make_shared<const Product>(Product{{productId, ProductType::NonConsumable}, {}});
  }
  order.cart.push_back(CartItem{product});
  // The generated receipt derives its ids from the transaction: T3 gives order id "GPA.T3" and
  // token "token-T3". A caller's text is used unchanged, so it may be malformed on purpose.
  order.receipt = receipt.empty()
                      ? MakeReceipt("GooglePlay", order.transactionId, "GPA." + order.transactionId,
                                    productId, "token-" + order.transactionId)
                      : std::move(receipt);
  return order;
}

// The returned copy tells the test the transaction id before the pending event has arrived.
Order StoreClientDouble::injectPending(const std::string& productId, std::string receipt) {
  Order order = makeOrder(productId, std::move(receipt));
  sendPending(order);
  return order;
}

void StoreClientDouble::redeliver() {
  // Each order is copied into its own event, so an order confirmed before the queue runs is still
  // delivered once more.
  for (const Order& order : unconfirmed_)
    post([order](const StoreEvents& events) {
      if (events.purchasePending) events.purchasePending(order);
    });
}

void StoreClientDouble::sendPending(const Order& order) {
  // Listed as unconfirmed before the event is posted, so a confirm() made from the handler finds
  // it.
  unconfirmed_.push_back(order);
  post([order](const StoreEvents& events) {
    if (events.purchasePending) events.purchasePending(order);
  });
}

int StoreClientDouble::confirmations(const std::string& transactionId) const {
  return static_cast<int>(std::count_if(confirmed_.begin(), confirmed_.end(),
                                        [&](const Order& o) { return o.transactionId == transactionId; }));
}

int StoreClientDouble::confirmationsOfProduct(const std::string& productId) const {
  return static_cast<int>(std::count_if(confirmed_.begin(), confirmed_.end(), [&](const Order& o) {
    // Looks at the first cart item only and skips orders with an empty cart or a null product.
    return !o.cart.empty() && o.cart[0].product && o.cart[0].product->definition.id == productId;
  }));
}

void StoreClientDouble::connect(Completion done) {
  // Logged before the outcome is chosen, so an attempt that throws is counted too.
  calls_.push_back("connect");
  switch (connectOutcome) {
    case ConnectOutcome::Throw:
      throw std::runtime_error("store connection refused");
    case ConnectOutcome::Never:
      return;
    case ConnectOutcome::Fail:
      // The completion runs before the event, in the same posted step; the success case keeps the
      // same order.
      post([done = std::move(done)](const StoreEvents& events) {
        if (done) done(false, "store unavailable");
        if (events.storeDisconnected) events.storeDisconnected("store unavailable");
      });
      return;
    case ConnectOutcome::Ok:
      post([done = std::move(done)](const StoreEvents& events) {
        if (done) done(true, "");
        if (events.storeConnected) events.storeConnected();
      });
      return;
  }
}

void StoreClientDouble::fetchProducts(const std::vector<ProductDefinition>& definitions) {
  calls_.push_back(fmt::format("fetchProducts({})", definitions.size()));
  // The shipped list is loaded only while no prices are set, and the result stays in the public
  // map for later fetches. If the asset does not load, each requested product fails.
  if (prices.empty()) {
    if (auto list = engine::Assets::load<engine::TextAsset>(kStorePricesAsset))
      prices = ReadStorePrices(list->text());
  }
  std::vector<std::shared_ptr<const Product>> fetched;
  std::vector<ProductDefinition> failed;
  for (const ProductDefinition& definition : definitions) {
    auto price = prices.find(definition.id);
    if (price == prices.end()) {
      failed.push_back(definition);
      continue;
    }
    auto product = std::make_shared<const Product>(Product{definition, price->second});
    // Visible through getProduct() at once, before the fetched event is delivered.
    products_[definition.id] = product;
    fetched.push_back(product);
  }
  post([fetched, failed](const StoreEvents& events) {
    // Failures are reported before successes. A mixed request raises both events, and an empty one
    // raises neither.
    if (!failed.empty() && events.productsFetchFailed) events.productsFetchFailed(failed);
    if (!fetched.empty() && events.productsFetched) events.productsFetched(fetched);
  });
}

void StoreClientDouble::fetchPurchases() {
  calls_.push_back("fetchPurchases");
  // Orders from before this run come first, then those confirmed in it. The list is copied now, so
  // later confirmations do not appear in this answer.
  std::vector<Order> confirmed = earlierPurchases;
  confirmed.insert(confirmed.end(), confirmed_.begin(), confirmed_.end());
  post([confirmed](const StoreEvents& events) {
    if (events.purchasesFetched) events.purchasesFetched(confirmed);
  });
  // Posted after the fetched list, so the pending events are queued behind it.
  redeliver();
}

void StoreClientDouble::purchase(const std::string& productId) {
  calls_.push_back("purchase(" + productId + ")");
  // With nothing queued, the default script applies: a pending order with a generated receipt.
  PurchaseScript script;
  if (!purchaseQueue_.empty()) {
    script = std::move(purchaseQueue_.front());
    purchaseQueue_.pop_front();
  }
  switch (script.outcome) {
    case PurchaseOutcome::Pending:
      sendPending(makeOrder(productId, std::move(script.receipt)));
      return;
    case PurchaseOutcome::EmptyCart: {
      // Sent without sendPending(), so it is not held as unconfirmed: confirm() on it is logged
      // but raises no event, and redeliver() does not repeat it.
      Order order;
      order.transactionId = fmt::format("T{}", nextOrder_++);
      order.receipt = script.receipt;
      post([order](const StoreEvents& events) {
        if (events.purchasePending) events.purchasePending(order);
      });
      return;
    }
    case PurchaseOutcome::Failed: {
      // Uses up a transaction number like a successful order, but is not added to unconfirmed_.
      Order order = makeOrder(productId);
      post([order](const StoreEvents& events) {
        if (events.purchaseFailed) events.purchaseFailed(order);
      });
      return;
    }
    case PurchaseOutcome::Silence:
      return;
  }
}

void StoreClientDouble::confirm(const Order& order) {
  calls_.push_back("confirm(" + order.transactionId + ")");
  // Confirming an order twice changes nothing at the store.
  const bool open = std::any_of(unconfirmed_.begin(), unconfirmed_.end(),
                                [&](const Order& o) { return o.transactionId == order.transactionId; });
  // The call is already logged. When confirmations are dropped the order stays unconfirmed, so the
  // next fetchPurchases sends it again.
  if (dropConfirmations || !open) return;
  confirmed_.push_back(order);
  // Removes each entry with this id, so an order injected twice is settled by one confirmation.
  std::erase_if(unconfirmed_, [&](const Order& o) { return o.transactionId == order.transactionId; });
  post([order](const StoreEvents& events) {
    if (events.purchaseConfirmed) events.purchaseConfirmed(order);
  });
}

std::shared_ptr<const Product> StoreClientDouble::getProduct(const std::string& productId) const {
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : it->second;
}

void StoreClientDouble::restoreTransactions(Completion done) {
  calls_.push_back("restoreTransactions");
  // The scripted result is copied at the time of the call; changing restoreOk afterwards affects
  // only later restores.
  post([done = std::move(done), ok = restoreOk, error = restoreError](const StoreEvents&) {
    if (done) done(ok, error);
  });
}

}  // namespace device
