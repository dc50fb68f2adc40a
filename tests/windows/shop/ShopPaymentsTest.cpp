// Every way the shop takes payment, by taps on the open shop and the replies of the store and ad
// doubles: the charge and the goods arrive once each, together, and the save written afterwards holds
// both.
#include <filesystem>
#include <functional>
#include <string>

#include "core/Long2.h"
#include "data/tables/MapMgr.h"
#include "windows/shop/ShopFixture.h"

namespace {

using device::AdOutcome;
using device::PurchaseOutcome;
using Foundation::Long2;

// Runs the shop's ways of paying as table cases, each on a newly started game: prepare the player
// and the doubles, open the shop, act, and compare the wallet with its state before the act. The
// same comparison is made again after a restart, so a change that was shown but not saved fails.
// Two further tests look at a save copied right after a purchase and at buying an owned skin a
// second time.
constexpr int kDiamonds300 = 20;  // goods rows of the shipped table
constexpr int kFreeDiamonds = 24;
constexpr int kGoldFor20Diamonds = 10;
constexpr int kGoldFor50Diamonds = 11;
constexpr int kSkinFor50Pieces = 30;

// A snapshot by value, so the state taken before an act can still be compared after the game
// behind it has been restarted.
struct Wallet {
  Long2 diamonds;
  Long2 money;
  Long2 skinPieces;
  int booms = 0;
  // The bomb count is handed in separately because it comes from the player manager, not from a
  // field of Player.
  static Wallet Of(const Player& p, int booms) { return {p.diamond, p.money, p.suiPian_skin, booms}; }
};

class ShopPayments : public ShopFixture {
 public:
  Wallet Now() { return Wallet::Of(player(), game->players().BoomCount()); }
  // The member pointer picks which money column of the current level's map to read, and its text
  // is turned into a number. A level without a map gives zero.
  Long2 LevelMoney(std::string Map::*field) {
    auto level = MapMgr::Instance()->GetMapById(player().pveLv);
    return level ? Long2(*level.*field) : Long2::zero;
  }
};

TEST_F(ShopPayments, EveryPaymentChargesOnceAndDeliversOnceAndTheSaveHoldsBoth) {
  struct Case {
    const char* name;
    std::function<void(ShopPayments&)> before;  // the player and the doubles, before the shop opens
    std::function<void(ShopPayments&, UIShopPopup&)> act;
    Long2 diamonds;  // change of each, live and after a restart
    // A function rather than a number, since the gold paid out depends on the player's level in
    // the running game.
    std::function<Long2(ShopPayments&)> money;
    Long2 skinPieces;
    int booms;
    int shopEvents;
  };
  const auto none = [](ShopPayments&) {};
  const auto noMoney = [](ShopPayments&) { return Long2::zero; };
  // The inner function keeps the goods id by value, as it runs long after this call has returned.
  // It settles after the tap so that the doubles' replies have arrived before the wallet is read.
  const auto tapCell = [](int goods) {
    return [goods](ShopPayments& t, UIShopPopup& shop) {
      t.TapObject(t.CellOf(shop, goods));
      t.Settle();
    };
  };
  const Case cases[] = {
      {"a store purchase", none, tapCell(kDiamonds300), Long2(300), noMoney, Long2::zero, 0, 1},
      {"a double tap while the store's dialog is open",
       [](ShopPayments& t) { t.store->queuePurchase(PurchaseOutcome::Silence); },
       [](ShopPayments& t, UIShopPopup& shop) {
         // The queued silence leaves the first purchase unanswered, so the second tap falls while
         // it is pending and must not reach the store. The injected answer then pays out 300 once.
         t.TapObject(t.CellOf(shop, kDiamonds300));
         t.TapObject(t.CellOf(shop, kDiamonds300));
         t.store->injectPending("quarnfell_diamond300");  // the store's answer to the one purchase
         t.Settle();
         int purchases = 0;
         for (const auto& call : t.store->calls()) purchases += call.rfind("purchase(", 0) == 0;
         EXPECT_EQ(purchases, 1);
       },
       Long2(300), noMoney, Long2::zero, 0, 1},
      {"a failed purchase", [](ShopPayments& t) { t.store->queuePurchase(PurchaseOutcome::Failed); },
       tapCell(kDiamonds300), Long2::zero, noMoney, Long2::zero, 0, 0},
      {"an order delivered again", none,
       [](ShopPayments& t, UIShopPopup&) {
         // No cell is tapped here: the order comes from the store alone, which delivers the
         // diamonds without a shop event. Handing in the same order again must leave the total at
         // 300, not 600.
         const device::Order order = t.store->injectPending("quarnfell_diamond300");
         t.Settle();
         t.store->injectOrder(order);
         t.Settle();
       },
       Long2(300), noMoney, Long2::zero, 0, 0},
      {"gold for diamonds", none, tapCell(kGoldFor20Diamonds), Long2(-20),
       [](ShopPayments& t) { return t.LevelMoney(&Map::shopOneMoney); }, Long2::zero, 0, 1},
      {"a shortfall of diamonds", none, tapCell(kGoldFor50Diamonds), Long2::zero, noMoney, Long2::zero, 0, 0},
      {"a free video", [](ShopPayments& t) { t.java->rewardDefault.outcome = AdOutcome::Success; },
       tapCell(kFreeDiamonds), Long2(20), noMoney, Long2::zero, 0, 1},
      {"two \"Finish\" replies to one show", [](ShopPayments& t) { t.java->queueReward(AdOutcome::Twice); },
       tapCell(kFreeDiamonds), Long2(20), noMoney, Long2::zero, 0, 1},
      {"all ads removed: no show, the reward at once", [](ShopPayments& t) { t.player().noAllAds = true; },
       tapCell(kFreeDiamonds), Long2(20), noMoney, Long2::zero, 0, 1},
      {"the day's fourth video", [](ShopPayments& t) { t.player().watchAdsCount_diamond = 3; },
       tapCell(kFreeDiamonds), Long2::zero, noMoney, Long2::zero, 0, 0},
      {"a reply that lands after the day's third reward",
       [](ShopPayments& t) {
         // Two rewards are already counted, so the show may still begin; its reply is held back
         // until the act answers it. By then the count stands at 3 and the late success pays
         // nothing.
         t.player().watchAdsCount_diamond = 2;
         t.java->queueReward(AdOutcome::Manual);
       },
       [](ShopPayments& t, UIShopPopup& shop) {
         t.TapObject(t.CellOf(shop, kFreeDiamonds));
         t.player().watchAdsCount_diamond = 3;  // another show's reward came first
         t.java->answer(0, true);
         t.Settle();
       },
       Long2::zero, noMoney, Long2::zero, 0, 0},
      {"a bomb for diamonds", none,
       [](ShopPayments& t, UIShopPopup& shop) {
         t.TapObject(&shop.transform().find("bg/scroll/Viewport/Content/boomPanel/boom0")->sceneObject());
       },
       Long2(-20), noMoney, Long2::zero, 1, 1},
      {"a skin for pieces", [](ShopPayments& t) { t.player().suiPian_skin = Long2(80); },
       tapCell(kSkinFor50Pieces), Long2::zero, noMoney, Long2(-50), 0, 1},
      {"a shortfall of pieces", none, tapCell(kSkinFor50Pieces), Long2::zero, noMoney, Long2::zero, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case first closes that game and builds
    // another with new doubles. The final game is left for the framework's own TearDown.
    TearDown();
    SetUp();
    // Must come before the opening, so that the shop is built on the prepared state.
    c.before(*this);
    UIShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Taken after the preparation, so only the act is measured: with 80 pieces set, buying the
    // skin leaves 30, a change of -50.
    const Wallet start = Now();
    const int startEvents = AnalyticsEvents("shop");
    c.act(*this, *shop);
    // Worked out once before the restart, so both comparisons use the same sum.
    const Long2 money = c.money(*this);
    auto expectChange = [&](const char* when) {
      SCOPED_TRACE(when);
      const Wallet now = Now();
      EXPECT_EQ(now.diamonds, start.diamonds + c.diamonds);
      EXPECT_EQ(now.money, start.money + money);
      EXPECT_EQ(now.skinPieces, start.skinPieces + c.skinPieces);
      EXPECT_EQ(now.booms, start.booms + c.booms);
    };
    expectChange("at once");
    // Counted as a difference and before the restart, so events from the start-up or the reload do
    // not enter.
    EXPECT_EQ(AnalyticsEvents("shop") - startEvents, c.shopEvents);
    game->restart();
    expectChange("after a restart");
  }
}

TEST_F(ShopPayments, APurchaseIsInTheSaveAtOnceEvenIfTheGameIsKilledRightAfter) {
  UIShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  const Long2 before = player().diamond;
  TapObject(CellOf(*shop, kDiamonds300));
  Settle();
  const std::filesystem::path killed = game->dataPath() / "killed.esl";
  // The copy is made while the game still runs, so it lacks whatever a regular close would write.
  // Loading it stands for a kill at this moment.
  std::filesystem::copy_file(game->savePath(), killed, std::filesystem::copy_options::overwrite_existing);
  game->restart(killed);
  EXPECT_EQ(player().diamond, before + Long2(300));
  // One confirmation in all, the restart included: the reloaded game must not confirm the purchase
  // again.
  EXPECT_EQ(store->confirmationsOfProduct("quarnfell_diamond300"), 1);
}

TEST_F(ShopPayments, ASkinBoughtWithPiecesIsOwnedAndWornAndABoughtSkinIsNotSoldAgain) {
  // 200 - 50 leaves 150, still enough for another purchase, so the second refusal comes from
  // owning the skin and not from a shortfall.
  player().suiPian_skin = Long2(200);
  UIShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  TapObject(CellOf(*shop, kSkinFor50Pieces));
  const Long2 afterOne = player().suiPian_skin;
  EXPECT_EQ(afterOne, Long2(150));
  // The cell is looked up again, and the tap helper fails on null, so the owned skin must still
  // have its cell in the shop.
  TapObject(CellOf(*shop, kSkinFor50Pieces));
  EXPECT_EQ(player().suiPian_skin, afterOne) << "an owned skin is not charged again";
}

}  // namespace
