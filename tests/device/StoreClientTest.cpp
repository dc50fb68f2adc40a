// The desktop store and the store double as the purchase controller sees them: answers only at a later
// frame, prices from the shipped list, and orders left unconfirmed coming back with the next fetch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/DesktopStoreClient.h"
#include "device/StoreClientDouble.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

// Runs either store against callbacks that turn each event into a short line, so one list
// comparison checks both what happened and in which order. The harness must be stepped for queued
// answers to arrive.
class StoreClients : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override { engine::Log::resetForTests(); }

  // Every event as one line.
  device::StoreEvents Recorder() {
    // The callbacks hold the fixture by pointer, so a store given them must not call back after
    // the test ends; the tests keep their stores local.
    device::StoreEvents e;
    e.storeConnected = [this] { events.push_back("connected"); };
    e.productsFetched = [this](const auto& products) {
      events.push_back("products " + std::to_string(products.size()));
    };
    // Names only the first failed product; at(0) would throw on an empty list.
    e.productsFetchFailed = [this](const auto& failed) { events.push_back("failed " + failed.at(0).id); };
    e.purchasesFetched = [this](const auto& orders) {
      events.push_back("purchases " + std::to_string(orders.size()));
    };
    e.purchasePending = [this](const device::Order& order) {
      // Keeps a copy of the order, so a test can confirm it after the callback has returned.
      pending.push_back(order);
      events.push_back("pending " + order.cart.at(0).product->definition.id);
    };
    e.purchaseConfirmed = [this](const device::Order&) { events.push_back("confirmed"); };
    e.purchaseFailed = [this](const device::Order&) { events.push_back("purchase failed"); };
    return e;
  }

  // Built as a member initializer, so the engine is running before SetUp. The root is the source
  // tree's own assets, since the prices checked below come from there.
  engine::testing::EngineHarness harness{[] {
    engine::testing::HarnessOptions o;
    o.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
    return o;
  }()};
  std::vector<std::string> events;
  std::vector<device::Order> pending;
};

TEST_F(StoreClients, TheDesktopStoreSellsTheShippedProductsAndRedeliversWhatIsNotConfirmed) {
  auto store = std::make_shared<device::DesktopStoreClient>();
  store->subscribe(Recorder());
  store->connect({});
  EXPECT_TRUE(events.empty()) << "never inside the call";
  harness.step();
  // One request with a known and an unknown id gives two events, the failure ahead of the
  // products.
  store->fetchProducts({{"quarnfell_removeads", device::ProductType::NonConsumable}, {"unknown", {}}});
  harness.step();
  EXPECT_EQ(events, (std::vector<std::string>{"connected", "failed unknown", "products 1"}));
  ASSERT_NE(store->getProduct("quarnfell_removeads"), nullptr);
  EXPECT_EQ(store->getProduct("quarnfell_removeads")->metadata.localizedPrice.toString(), "4.99");
  EXPECT_EQ(store->getProduct("quarnfell_removeads")->metadata.localizedPriceString, "$4.99");

  events.clear();
  store->purchase("quarnfell_removeads");
  // This step delivers the purchase before the fetch is made. The fetch then lists 0 purchases,
  // because the order is not confirmed, and hands the same order over again as pending.
  harness.step();
  store->fetchPurchases();
  harness.step();
  EXPECT_EQ(events, (std::vector<std::string>{"pending quarnfell_removeads", "purchases 0",
                                              "pending quarnfell_removeads"}));
  store->confirm(pending.at(0));
  store->fetchPurchases();
  harness.step();
  // Once confirmed, the order counts as a purchase. As this is the last event, no pending order
  // followed it.
  EXPECT_EQ(events.back(), "purchases 1");
}

TEST_F(StoreClients, ThePriceListKeepsOnlyRowsWithAReadablePriceAndAnId) {
  // Of the seven rows only a and d survive: b has an unreadable price, c has none, the fourth has
  // no id, e has a number for its currency and the last has an empty id.
  const auto prices = device::ReadStorePrices(
      R"({"products": [{"productId": "a", "price": "0.99"}, {"productId": "b", "price": "x"},
                       {"productId": "c"}, {"price": "1"}, {"productId": "d", "price": "19.99", "currency": "EUR"},
                       {"productId": "e", "price": "1", "currency": 5}, {"productId": "", "price": "2.99"}]})");
  ASSERT_EQ(prices.size(), 2u);
  EXPECT_EQ(prices.at("a").localizedPrice.toString(), "0.99");
  EXPECT_EQ(prices.at("d").localizedPriceString, "EUR 19.99");
  EXPECT_TRUE(device::ReadStorePrices("not json").empty());
  // Deeply nested input must end in an empty list as well, not in an exhausted stack.
  EXPECT_TRUE(device::ReadStorePrices(std::string(100000, '[')).empty());
}

TEST_F(StoreClients, TheDoubleCountsAConfirmationOnceAndCanDropThem) {
  auto store = std::make_shared<device::StoreClientDouble>();
  store->subscribe(Recorder());
  store->fetchProducts({{"quarnfell_diamond300", device::ProductType::Consumable}});
  harness.step();
  const device::Order order = store->injectPending("quarnfell_diamond300");
  // A dropped confirmation counts as 0 and leaves the order open, so the same order can be
  // confirmed afterwards.
  store->dropConfirmations = true;
  store->confirm(order);
  EXPECT_EQ(store->confirmations(order.transactionId), 0);
  store->dropConfirmations = false;
  store->confirm(order);
  // The second confirmation of one transaction adds nothing: the count stays at 1.
  store->confirm(order);
  EXPECT_EQ(store->confirmations(order.transactionId), 1);
  EXPECT_TRUE(store->unconfirmed().empty());
}

}  // namespace
