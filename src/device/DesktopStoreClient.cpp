/*
 * Plays a whole store inside the process. fetchProducts joins the asked definitions with the price
 * list and fills products_, which purchase needs before it can sell anything. A purchase puts its
 * order in unconfirmed_, and confirm moves it to confirmed_. These lists change during the call
 * itself, while the answers go through post to the StoreEvents callbacks, each of which may be
 * unset.
 */
#include "device/DesktopStoreClient.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/asset/Assets.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/json/RecordCodec.h"
#include "engine/text/JsonNesting.h"

namespace device {
namespace {

// Only the currency has a default; productId and price are checked for presence before a row is
// read.
struct StorePriceRow {
  std::string productId;
  std::string price;
  std::string currency = "USD";
};

// Rows stay raw JSON here so that each is read on its own and a bad one drops only itself, not the
// list.
struct StorePriceList {
  std::vector<engine::Json> products;
};

}  // namespace
}  // namespace device

// These specializations have to stand before the first readJson call on their types, which is why
// namespace device is closed and opened again around them.
template <>
struct engine::JsonFields<device::StorePriceRow> {
  template <class R, class V>
  static void visit(R& r, V&& field) {
    field("productId", r.productId);
    field("price", r.price);
    field("currency", r.currency);
  }
};

template <>
struct engine::JsonFields<device::StorePriceList> {
  template <class R, class V>
  static void visit(R& r, V&& field) {
    field("products", r.products);
  }
};

namespace device {

std::map<std::string, ProductMetadata, std::less<>> ReadStorePrices(const std::string& text) {
  std::map<std::string, ProductMetadata, std::less<>> prices;
  const auto json = engine::parseJsonOrDiscarded<engine::Json>(text);
  StorePriceList list;
  engine::JsonProblems listProblems;
  // A problem at list level gives an empty map, unlike a problem in a row, which skips that row.
  if (!json.is_object() || !json.contains("products") || !engine::readJson(json, list, listProblems) ||
      !listProblems.empty())
    return prices;
  for (const auto& item : list.products) {
    StorePriceRow row;
    engine::JsonProblems problems;
    if (!item.is_object() || !item.contains("productId") || !item.contains("price") ||
        !engine::readJson(item, row, problems) || !problems.empty() || row.productId.empty())
      continue;
    // The price is a text in the list and is parsed as a decimal, so it does not pass through a
    // binary fraction.
    auto price = engine::Decimal::parse(row.price);
    if (!price) continue;
    ProductMetadata metadata;
    metadata.localizedPrice = *price;
    metadata.isoCurrencyCode = row.currency;
    // Price 1.99 shows as "$1.99" for USD and as "EUR 1.99" for EUR.
    metadata.localizedPriceString =
        (metadata.isoCurrencyCode == "USD" ? "$" : metadata.isoCurrencyCode + " ") + price->toString();
    // When a productId appears twice, the later readable row replaces the earlier one.
    prices[row.productId] = metadata;
  }
  return prices;
}

void DesktopStoreClient::connect(Completion done) {
  // The completion runs before storeConnected, so the caller's own handling comes ahead of the
  // general event.
  post([done = std::move(done)](const StoreEvents& events) {
    if (done) done(true, "");
    if (events.storeConnected) events.storeConnected();
  });
}

void DesktopStoreClient::fetchProducts(const std::vector<ProductDefinition>& definitions) {
  auto list = engine::Assets::load<engine::TextAsset>(kStorePricesAsset);
  // The call inside decltype is not run; it only names the map type. Without the asset the map is
  // empty and every definition ends up in failed.
  const auto prices = list ? ReadStorePrices(list->text()) : decltype(ReadStorePrices("")){};
  std::vector<std::shared_ptr<const Product>> fetched;
  std::vector<ProductDefinition> failed;
  for (const ProductDefinition& definition : definitions) {
    auto price = prices.find(definition.id);
    if (price == prices.end()) {
      failed.push_back(definition);
      continue;
    }
    auto product = std::make_shared<const Product>(Product{definition, price->second});
    // Products of earlier fetches are kept, so one already known can still be bought after a later
    // fetch that fails for it.
    products_[definition.id] = product;
    fetched.push_back(product);
  }
  // Failures are reported first and only when there are some; productsFetched follows in either
  // case, possibly with an empty list.
  post([fetched, failed](const StoreEvents& events) {
    if (!failed.empty() && events.productsFetchFailed) events.productsFetchFailed(failed);
    if (events.productsFetched) events.productsFetched(fetched);
  });
}

void DesktopStoreClient::fetchPurchases() {
  // Both lists are copied at the time of the call, so a confirm made before the events run does
  // not alter what they report.
  post([confirmed = confirmed_, unconfirmed = unconfirmed_](const StoreEvents& events) {
    if (events.purchasesFetched) events.purchasesFetched(confirmed);
    for (const Order& order : unconfirmed)
      if (events.purchasePending) events.purchasePending(order);
  });
}

void DesktopStoreClient::purchase(const std::string& productId) {
  Order order;
  // The number is used up by failed purchases too. The first order is "desktop-1", with receipt
  // order id "GPA.desktop.desktop-1" and token "desktop-token-desktop-1".
  order.transactionId = fmt::format("desktop-{}", nextOrder_++);
  if (auto product = getProduct(productId)) {
    order.cart.push_back(CartItem{product});
    order.receipt = MakeReceipt("Desktop", order.transactionId, "GPA.desktop." + order.transactionId,
                                productId, "desktop-token-" + order.transactionId);
    // Stored before the event is posted, so confirm can find the order when the pending handler
    // calls it.
    unconfirmed_.push_back(order);
    post([order](const StoreEvents& events) {
      if (events.purchasePending) events.purchasePending(order);
    });
    return;
  }
  engine::Log::warning("store: no product " + productId, "device");
  // The failed order has a transaction id but an empty cart and is not kept in either list.
  post([order](const StoreEvents& events) {
    if (events.purchaseFailed) events.purchaseFailed(order);
  });
}

// Matches by transactionId alone. An unknown or already confirmed order is ignored without an
// event, so confirming twice reports once.
void DesktopStoreClient::confirm(const Order& order) {
  auto it = std::find_if(unconfirmed_.begin(), unconfirmed_.end(),
                         [&](const Order& o) { return o.transactionId == order.transactionId; });
  if (it == unconfirmed_.end()) return;
  // The copy has to come before the erase, which invalidates the iterator.
  confirmed_.push_back(*it);
  unconfirmed_.erase(it);
  post([order](const StoreEvents& events) {
    if (events.purchaseConfirmed) events.purchaseConfirmed(order);
  });
}

// Null until fetchProducts has found a price for this id.
std::shared_ptr<const Product> DesktopStoreClient::getProduct(const std::string& productId) const {
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : it->second;
}

// Reports success without sending any orders; those come from fetchPurchases.
void DesktopStoreClient::restoreTransactions(Completion done) {
  post([done = std::move(done)](const StoreEvents&) {
    if (done) done(true, "");
  });
}

}  // namespace device
