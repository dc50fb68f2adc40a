// Purchases through the purchase controller on a started game, against the store double: every way an
// order can reach the game grants it once and confirms it once.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Long2.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "engine/core/Log.h"
#include "platform/IAPAndroidClass.h"
#include "platform/IAPAndroidJson.h"
#include "platform/IAPClass.h"
#include "platform/IAPCtrl.h"
#include "platform/IAPReceipt.h"
#include "support/FaultyCalls.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using device::PurchaseOutcome;
using Foundation::Long2;
using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

constexpr const char* kDiamonds300 = "quarnfell_diamond300";
constexpr const char* kDiamonds1000 = "quarnfell_diamond1000";

// Runs a whole game between a Java double and a store double. Both doubles belong to the fixture,
// so after a restart the game meets the same store with its unconfirmed orders. The two counters
// show what a click was told, the diamonds what was really granted, and these can differ.
class Purchases : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    GameHarnessOptions options;
    options.platform = java;  // group A: the plain tables
    options.store = store;
    // The game takes whatever store the member holds at this moment. A test that wants a new store
    // must assign it first and then call TearDown and SetUp.
    game = std::make_unique<GameHarness>(std::move(options));
  }
  void TearDown() override {
    game.reset();
    // Comes after the game has ended, so that whatever it logs on the way out is dropped too.
    engine::Log::resetForTests();
  }

  IAPCtrl& iap() { return *IAPCtrl::Instance(); }
  Player& player() { return game->players().player(); }
  // The store's answers arrive at frame begins.
  void Settle() { game->harness().steps(4); }
  // As a shop item does: its goods on success, then a save.
  void Click(const std::string& productId, int diamonds = 300) {
    // These goods arrive only if the click's own purchase succeeds. An order that comes without an
    // open click is granted by the controller and leaves both counters alone. The amount must fit
    // the product, or the two ways would give different totals.
    iap().OnPurchaseClick(
        productId,
        [this, diamonds] {
          ++successes;
          game->players().AddDiamond(Long2(diamonds));
          game->players().RecordPlayer();
        },
        [this] { ++failures; }, {});
  }
  Long2 Diamonds() { return player().diamond; }
  fs::path Snapshot() {
    const fs::path copy = kept.file("snapshot.esl");
    // Copies the save as it is on disk now, without saving first, so restarting from the copy acts
    // like a kill at this moment. Each call overwrites the previous copy.
    fs::copy_file(game->savePath(), copy, fs::copy_options::overwrite_existing);
    return copy;
  }
  int PurchaseCalls() const {
    int n = 0;
    // Searching backwards from position 0 can only match at the start, so this counts calls that
    // begin with "purchase(".
    for (const auto& call : store->calls()) n += call.rfind("purchase(", 0) == 0;
    return n;
  }

  std::shared_ptr<device::GamePlayerDouble> java = std::make_shared<device::GamePlayerDouble>();
  std::shared_ptr<device::StoreClientDouble> store = std::make_shared<device::StoreClientDouble>();
  std::unique_ptr<GameHarness> game;
  testsupport::TempDir kept;
  int successes = 0;
  int failures = 0;
};

TEST_F(Purchases, EveryWayAnOrderArrivesGrantsItOnceAndConfirmsItOnce) {
  // The gain covers every grant of the run, while the counters cover clicks only: an order the
  // store sends by itself gains 300 with 0 successes.
  struct Case {
    const char* name;
    std::function<void(Purchases&)> run;
    Long2 gained;
    int successes;
    int failures;
  };
  const Case cases[] = {
      {"a click",
       [](Purchases& t) {
         t.Settle();
         t.Click(kDiamonds300);
         t.Settle();
       },
       Long2(300), 1, 0},
      {"a click before the set-up, then one after",
       [](Purchases& t) {
         t.Click(kDiamonds300);
         t.Settle();
         // The first click came before the store was ready and is ignored: no purchase call and
         // neither callback, so the totals come from the second click alone.
         EXPECT_EQ(t.PurchaseCalls(), 0);
         t.Click(kDiamonds300);
         t.Settle();
       },
       Long2(300), 1, 0},
      {"a double click",
       [](Purchases& t) {
         t.Settle();
         t.Click(kDiamonds300);
         t.Click(kDiamonds300);
         t.Settle();
         // The second click falls into the open purchase and is dropped without being counted as a
         // failure.
         EXPECT_EQ(t.PurchaseCalls(), 1);
       },
       Long2(300), 1, 0},
      {"an order for B while buying A",
       [](Purchases& t) {
         t.Settle();
         // Silence keeps A open with no answer, so B's order arrives in the middle of it. B is
         // granted 1000 by itself, then A's order ends the click with 300: 1300 in all and one
         // success.
         t.store->queuePurchase(PurchaseOutcome::Silence);
         t.Click(kDiamonds300);
         t.store->injectPending(kDiamonds1000);
         t.Settle();
         EXPECT_TRUE(t.iap().Purchasing()) << "B's order does not end A's purchase";
         EXPECT_EQ(t.successes, 0);
         t.store->injectPending(kDiamonds300);
         t.Settle();
         EXPECT_FALSE(t.iap().Purchasing());
       },
       Long2(1300), 1, 0},
      {"a failure, then an order the store sends by itself",
       [](Purchases& t) {
         t.Settle();
         t.store->queuePurchase(PurchaseOutcome::Failed);
         t.Click(kDiamonds300);
         t.Settle();
         EXPECT_FALSE(t.iap().Purchasing());
         // The failed click is already closed, so this order is granted by the controller: 300
         // gained, still no success and one failure.
         t.store->injectPending(kDiamonds300);
         t.Settle();
       },
       Long2(300), 0, 1},
      {"an order delivered three times",
       [](Purchases& t) {
         t.Settle();
         t.store->injectPending(kDiamonds300);
         // All three deliveries are made before a frame runs, so the repeats may not rely on an
         // earlier one having been settled in a previous frame.
         t.store->redeliver();
         t.store->redeliver();
         t.Settle();
       },
       Long2(300), 0, 0},
      {"killed before the save, then restarted",
       [](Purchases& t) {
         t.Settle();
         // Taken before the order exists. After the restart the save knows nothing of it, and the
         // store, whose confirmation was lost, delivers it again for its one grant.
         const fs::path before = t.Snapshot();
         t.store->dropConfirmations = true;
         t.store->injectPending(kDiamonds300);
         t.Settle();
         t.store->dropConfirmations = false;
         t.game->restart(before);
         t.Settle();
       },
       Long2(300), 0, 0},
      {"killed after the save, then restarted",
       [](Purchases& t) {
         t.Settle();
         t.store->dropConfirmations = true;
         t.store->injectPending(kDiamonds300);
         t.Settle();
         // This copy already holds the grant. The redelivery after the restart must then be
         // recognised and only confirmed, or the player would get 600.
         const fs::path after = t.Snapshot();
         // Confirmations have to work again before the restart, or the one sent for the redelivery
         // would be lost as well.
         t.store->dropConfirmations = false;
         t.game->restart(after);
         t.Settle();
       },
       Long2(300), 0, 0},
      {"a grant error, then the redelivery",
       [](Purchases& t) {
         t.Settle();
         // The error strikes inside the success callback, so the order must not be confirmed. When
         // it is delivered again no click is open, and the controller grants the 300 without the
         // broken callback.
         t.iap().OnPurchaseClick(kDiamonds300, [] { throw std::runtime_error("shop item broke"); }, {}, {});
         t.Settle();
         EXPECT_EQ(t.store->unconfirmed().size(), 1u) << "left for the store to deliver again";
         EXPECT_FALSE(t.iap().Purchasing());
         t.store->redeliver();
         t.Settle();
       },
       Long2(300), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new store is assigned before the two calls below, because SetUp builds the game around
    // it; this gives every case a game and a store of its own.
    store = std::make_shared<device::StoreClientDouble>();
    TearDown();
    SetUp();
    successes = failures = 0;
    // Read after the new start, so the check works with whatever balance a new player has.
    const Long2 before = Diamonds();
    c.run(*this);
    EXPECT_TRUE(Diamonds() == before + c.gained) << Diamonds().ToString();
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_TRUE(store->unconfirmed().empty());
    for (const char* product : {kDiamonds300, kDiamonds1000}) {
      const int confirmed = store->confirmationsOfProduct(product);
      // Not exactly one, because the 1000 product is ordered in a single case and has no
      // confirmation in the others.
      EXPECT_LE(confirmed, 1) << product;
    }
    EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 1);
    // What was granted is on disk, and nothing is granted again at the next start.
    const Long2 held = Diamonds();
    game->restart();
    Settle();
    EXPECT_TRUE(Diamonds() == held) << Diamonds().ToString();
  }
}

TEST_F(Purchases, AnOrderWithoutAProductFailsTheClickAndStaysUnconfirmed) {
  Settle();
  store->queuePurchase(PurchaseOutcome::EmptyCart);
  Click(kDiamonds300);
  Settle();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  // There is nothing to grant, but the click still has to end; an open purchase would swallow
  // every later click.
  EXPECT_FALSE(iap().Purchasing());
  EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 0);
}

// A comma-decimal locale must not leak into the price the second verification sends.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(Purchases, TheSecondVerificationSendsTheInvariantPriceAndTheReceiptsIds) {
  Settle();
  // The locale takes ownership of the facet and deletes it, so the plain new is right here.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  Click("quarnfell_removeads", 0);
  Settle();
  // Put back before the first ASSERT, which would leave the test at once and keep the comma for
  // the tests after it.
  std::locale::global(previous);
  const auto reports = java->callsTo("TreskAnalyticsPurchaseSecondVerify");
  ASSERT_EQ(reports.size(), 1u);
  const auto& args = reports[0].args;
  ASSERT_EQ(args.size(), 6u);
  // Formatting that follows the global locale would give "4,99" here.
  EXPECT_EQ(args[0], "4.99");
  EXPECT_EQ(args[1], "USD");
  // The rest of the token changes from order to order, so only its fixed beginning is compared;
  // the same goes for the order id below.
  EXPECT_EQ(args[2].rfind("token-", 0), 0u) << args[2];
  EXPECT_EQ(args[3], "quarnfell_removeads");
  EXPECT_EQ(args[4], "0");
  EXPECT_EQ(args[5].rfind("GPA.", 0), 0u) << args[5];
  // The click's callback adds 0 diamonds and touches no flag, so this one was set by the
  // controller's own handling of the product.
  EXPECT_TRUE(player().noAllAds);
}

TEST_F(Purchases, AReceiptThatCannotBeReadStillSavesConfirmsAndReportsEmptyIds) {
  Settle();
  // Each text stops the reading at another point: no JSON at all, a payload that is a number, an
  // inner order that is an array, and no payload.
  for (const char* receipt : {"not json", R"({"Payload": 5})", R"({"Payload": "{\"json\": \"[1]\"}"})",
                              R"({"Store": "GooglePlay"})"}) {
    SCOPED_TRACE(receipt);
    // Leaves just this pass's report in the list, so exactly one is expected each time.
    java->clear();
    store->queuePurchase(PurchaseOutcome::Pending, receipt);
    Click(kDiamonds300);
    Settle();
    const auto reports = java->callsTo("TreskAnalyticsPurchaseSecondVerify");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].args[2], "");
    EXPECT_EQ(reports[0].args[5], "");
  }
  // The store is not replaced between the passes, so the four orders add up here.
  EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 4);
  EXPECT_EQ(successes, 4);
}

TEST_F(Purchases, LogsNameTheProductAndTheOrderButNeverTheReceipt) {
  Settle();
  Click(kDiamonds300);
  Settle();
  bool named = false;
  for (const auto& entry : engine::Log::recorded()) {
    // "token-" starts the purchase tokens in the double's receipts and "Payload" is a member name
    // of the receipt, so either one in a log line means that receipt text was logged.
    EXPECT_EQ(entry.text.find("token-"), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find("Payload"), std::string::npos) << entry.text;
    named = named || (entry.text.find("IAP OnPurchasePending: ") != std::string::npos &&
                      entry.text.find(kDiamonds300) != std::string::npos);
  }
  // Without this the test would also pass on an empty log.
  EXPECT_TRUE(named);
}

TEST_F(Purchases, TheLastOrdersAreRememberedUpToTheLimit) {
  Settle();
  const int count = int(PlayerMgr::kGrantedOrders) + 10;
  // Ten more orders than the limit are remembered, T0 onwards. The ten oldest, T0 to T9, drop out,
  // so T10 is the oldest one still known.
  for (int i = 0; i < count; ++i) game->players().RememberGrantedOrder("T" + std::to_string(i));
  EXPECT_EQ(player().grantedOrderIds.size(), PlayerMgr::kGrantedOrders);
  EXPECT_FALSE(game->players().IsOrderGranted("T9"));
  EXPECT_TRUE(game->players().IsOrderGranted("T10"));
  EXPECT_TRUE(game->players().IsOrderGranted("T" + std::to_string(count - 1)));
}

TEST_F(Purchases, AnOrderDeliveredAgainAfterManyLaterOrdersIsNotGrantedAgain) {
  Settle();
  const Long2 before = Diamonds();
  store->dropConfirmations = true;  // its confirmation is lost: the store will deliver it again
  store->injectPending(kDiamonds300);
  Settle();
  store->dropConfirmations = false;
  constexpr int kLater = 60;
  for (int i = 0; i < kLater; ++i) store->injectPending(kDiamonds300);
  Settle();
  store->redeliver();
  Settle();
  // The first order and 60 later ones make 61 x 300 = 18300. Granting the redelivered one a second
  // time would make 18600.
  EXPECT_TRUE(Diamonds() == before + Long2(300) * (kLater + 1)) << Diamonds().ToString();
  // The lost confirmation does not count; the first order gets its one when it is delivered again.
  EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), kLater + 1);
  EXPECT_TRUE(store->unconfirmed().empty());
}

// The disk fills while an order is granted: it stays unconfirmed, and whether the game goes on or is
// killed and started again from what is on disk, the store's next delivery leaves it granted once and
// confirmed once.
TEST_F(Purchases, AnOrderIsConfirmedOnlyOnceASaveHoldingItIsWritten) {
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed after the failed save" : "the game goes on");
    store = std::make_shared<device::StoreClientDouble>();
    TearDown();
    SetUp();
    successes = failures = 0;
    Settle();
    const Long2 before = Diamonds();
    {
      // As long as this object lives, writing the temporary save fails as on a full disk; the
      // closing brace ends the fault. The save already on disk remains for the restart below.
      testsupport::FaultyCalls full({testsupport::Call::Write, "player.esl.tmp", ENOSPC});
      Click(kDiamonds300);
      Settle();
      EXPECT_EQ(store->unconfirmed().size(), 1u);
      // The click is over although its order is not confirmed, so the player is not locked out of
      // buying while the disk is full.
      EXPECT_FALSE(iap().Purchasing());
      store->redeliver();  // delivered again while the disk is still full
      Settle();
      EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 0);
      EXPECT_TRUE(engine::Log::contains("left unconfirmed", engine::LogLevel::Error));
    }
    if (killed) {
      // The file on disk lacks the grant, so the redelivered order has to be granted anew. In the
      // other branch the grant is still in memory, and the redelivery may only save and confirm
      // it. Both end at 300.
      game->restart(Snapshot());  // the store redelivers at the start
    } else {
      store->redeliver();
    }
    Settle();
    EXPECT_TRUE(Diamonds() == before + Long2(300)) << Diamonds().ToString();
    EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 1);
    EXPECT_TRUE(store->unconfirmed().empty());
    // Starts once more from the disk, which shows that the confirmed grant is in the save and not
    // just in memory.
    game->restart(Snapshot());
    Settle();
    EXPECT_TRUE(Diamonds() == before + Long2(300)) << Diamonds().ToString();
  }
}

TEST_F(Purchases, AnOrderWithoutATransactionIdIsRefused) {
  Settle();
  const Long2 before = Diamonds();
  // Keeps the click open without an answer, so that the order made by hand below is the one that
  // ends it.
  store->queuePurchase(PurchaseOutcome::Silence);
  Click(kDiamonds300);
  device::Order order = store->makeOrder(kDiamonds300);
  order.transactionId.clear();
  store->injectOrder(order);
  // The same order twice: without an id a repeat cannot be told from a new order, so neither may
  // be granted. The first one ends the click, which is why there is one failure and not two.
  store->injectOrder(order);
  Settle();
  EXPECT_TRUE(Diamonds() == before) << Diamonds().ToString();
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(iap().Purchasing());
  EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 0);
  EXPECT_TRUE(engine::Log::contains("without a transaction id", engine::LogLevel::Error));
}

TEST_F(Purchases, APurchaseTheStoreNeverAnswersFailsAfterTheTimeOut) {
  Settle();
  const Long2 before = Diamonds();
  store->queuePurchase(PurchaseOutcome::Silence);
  Click(kDiamonds300);
  // The store's dialog holds the screen: the real clock runs, the game's frames hardly do.
  game->harness().clock().suspend(IAPCtrl::kPurchaseTimeoutSeconds - 1.0);
  // One second short of the limit the purchase must still be open. The next two seconds bring the
  // total to one past the limit, and it fails.
  Settle();
  EXPECT_TRUE(iap().Purchasing());
  EXPECT_EQ(failures, 0);
  game->harness().clock().suspend(2.0);
  Settle();
  EXPECT_FALSE(iap().Purchasing());
  EXPECT_EQ(failures, 1);

  // The timed-out purchase must no longer block the shop: this click reaches the store as the
  // second purchase call.
  Click(kDiamonds1000, 1000);
  Settle();
  EXPECT_EQ(PurchaseCalls(), 2);
  EXPECT_EQ(successes, 1);
  // Nobody waits for this order any more, so it adds its 300 to the 1000 of the second click
  // without calling a callback. The timed-out click keeps its one failure.
  store->injectPending(kDiamonds300);  // the first purchase's late order: the product's own grant
  store->redeliver();
  Settle();
  EXPECT_TRUE(Diamonds() == before + Long2(1300)) << Diamonds().ToString();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(store->confirmationsOfProduct(kDiamonds300), 1);
}

TEST_F(Purchases, EarlierPurchasesAreGrantedAgainAtStartAndQueuedPacksOncePastTheGuide) {
  Settle();
  Click("quarnfell_skill_ufo", 0);  // the pack's shop item grants nothing itself here
  Settle();
  // Before the guide step is done the pack is not handed out but queued in the player's data.
  EXPECT_EQ(player().needRestoreProductList, std::vector<std::string>{"quarnfell_skill_ufo"});
  // A purchase the store still knows from earlier; it is reported at the next start and has to
  // bring its flag back.
  store->earlierPurchases.push_back(store->makeOrder("quarnfell_removepopupads"));
  auto step = std::make_shared<GuidePlayer>();
  step->guideType = GuideType::UnlockBattery_103;
  // The step has to be complete before the restart, because the start is where the queue is looked
  // at again.
  step->isComplete = true;
  player().hadGuideIds.push_back(step);
  game->restart();
  Settle();
  EXPECT_TRUE(player().noAds);
  // The queue must be empty as well as the product listed, or the pack would be handed out again
  // at the following start.
  EXPECT_TRUE(player().needRestoreProductList.empty());
  EXPECT_NE(std::find(player().productIdList.begin(), player().productIdList.end(), "quarnfell_skill_ufo"),
            player().productIdList.end());
}

TEST_F(Purchases, AStoreThatCannotConnectLeavesClicksIgnoredAndTheGameRunning) {
  for (auto outcome : {device::ConnectOutcome::Throw, device::ConnectOutcome::Fail}) {
    store = std::make_shared<device::StoreClientDouble>();
    // Set before SetUp, because the connection is tried while the game starts.
    store->connectOutcome = outcome;
    TearDown();
    SetUp();
    Settle();
    EXPECT_FALSE(iap().Initialized());
    Click(kDiamonds300);
    Settle();
    EXPECT_EQ(PurchaseCalls(), 0);
    // Ignored means that neither callback runs: the click does not even count as a failure.
    EXPECT_EQ(successes + failures, 0);
  }
}

TEST(ReceiptIds, ReadsTheNestedIdsAndGivesEmptyOnesForAnythingElse) {
  EXPECT_EQ(ReadReceiptIds(device::MakeReceipt("GooglePlay", "T1", "GPA.1", "p", "tok")).orderId, "GPA.1");
  EXPECT_EQ(ReadReceiptIds(device::MakeReceipt("GooglePlay", "T1", "GPA.1", "p", "tok")).purchaseToken,
            "tok");
  // The texts break at deeper and deeper levels, from no text at all to an order id that is a
  // number. Each must give empty ids and must not throw, since an order with a bad receipt is
  // still saved and confirmed.
  for (const char* bad :
       {"", "{", "[]", R"({"Payload": null})", R"({"Payload": "{}"})", R"({"Payload": "{\"json\": 3}"})",
        R"({"Payload": "{\"json\": \"{\\\"orderId\\\": 7}\"}"})"}) {
    const IAPReceiptIds ids = ReadReceiptIds(bad);
    EXPECT_EQ(ids.orderId, "") << bad;
    EXPECT_EQ(ids.purchaseToken, "") << bad;
  }
}

TEST(ReceiptRecords, ReadEachLevelOfTheStoresReceipt) {
  const IAPClass receipt = IAPClass::Read(device::MakeReceipt("GooglePlay", "T1", "GPA.1", "p.gold", "tok"));
  EXPECT_EQ(receipt.Store, "GooglePlay");
  EXPECT_EQ(receipt.TransactionID, "T1");
  // The payload is a string that itself holds JSON, and its json member holds a further JSON text,
  // so the levels have to be read one after the other.
  const IAPAndroidClass payload = IAPAndroidClass::Read(receipt.Payload);
  EXPECT_TRUE(payload.isPurchaseHistorySupported);
  const IAPAndroidJson order = IAPAndroidJson::Read(payload.json);
  EXPECT_EQ(order.packageName, "com.quarnfell.game");
  EXPECT_EQ(order.productId, "p.gold");
  // A member of another type reads as empty, and the others still read.
  const IAPAndroidClass odd =
      IAPAndroidClass::Read(R"({"json": 3, "signature": "s", "isPurchaseHistorySupported": "yes"})");
  EXPECT_EQ(odd.json, "");
  EXPECT_EQ(odd.signature, "s");
  // The text "yes" is not turned into true; a flag of the wrong type reads as false.
  EXPECT_FALSE(odd.isPurchaseHistorySupported);
}

}  // namespace
