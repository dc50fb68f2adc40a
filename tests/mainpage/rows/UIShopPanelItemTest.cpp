// The shop tab's rows: the goods amounts, the store's price or the table's, the owned all-ads removal,
// and a consumable bought through the store double, credited once before the save.
#include "RowListFixture.h"
#include "core/Long2.h"
#include "data/tables/IAPProductMgr.h"
#include "mainpage/rows/UIShopPanelItem.h"
#include "platform/IAPCtrl.h"
#include "platform/IAPProductId.h"
#include "ui/LanguageCtrl.h"

namespace rowstest {
namespace {

using Foundation::Long2;

// Opens the shop list over a store double with fixed prices and checks what the rows show and what
// a purchase leaves in the player's record. Rows are found by product id, since a list row has the
// same index as the product in the table. The purchase test follows one order through credit,
// confirmation, a second delivery and a restart. The id below is one the double has a price for,
// and the product that test buys.
constexpr char kSoldConsumable[] = "quarnfell_diamond300";

class ShopRows : public RowListFixture {
 protected:
  // The store knows two products at its own prices; the others are not fetched.
  void SetUp() override {
    // Filled before the base SetUp, so the prices are there when the store connects. The second
    // number of a Decimal counts its decimals: 97 with 2 is 0.97, 490 with 2 is 4.90.
    store->prices = {{kSoldConsumable, {"US$ 0.97", "USD", engine::Decimal(97, 2)}},
                     {std::string(IAPProductId::IAP_NoAd), {"US$ 4.90", "USD", engine::Decimal(490, 2)}}};
    RowListFixture::SetUp();
    harness().runFor(0.5f);  // the store connects and the products arrive
  }
  // Gives -1 for a product the table does not have.
  int RowOf(const std::string& productId) {
    const auto& products = IAPProductMgr::Instance()->IAPProductConfigs();
    for (size_t i = 0; i < products.size(); ++i)
      if (products[i]->productId == productId) return static_cast<int>(i);
    return -1;
  }
  void Open() {
    OpenList("ShopList", static_cast<int>(IAPProductMgr::Instance()->IAPProductConfigs().size()));
  }
  std::string Text(int id) { return LanguageCtrl::Instance()->GetLanguageById(id); }
};

TEST_F(ShopRows, ARowShowsTwoThirdsOfItsGoodsAndAThirdAsTheBonus) {
  Open();
  const int row = RowOf(kSoldConsumable);
  const auto config = IAPProductMgr::Instance()->GetProductConfig(kSoldConsumable);
  // The test edits the table's own row, so the real amount is kept here and written back after the
  // loop.
  const int kept = config->goodsCount;
  struct Case {
    int goods;
    const char* name;  // before the name text
    const char* bonus;
  };
  // 300 / 3 = 100 is the bonus and twice that, 200, stands before the name. 10 / 3 drops to 3,
  // which gives 6 and 3, so the two parts add up to 9 and not 10.
  for (const Case& c : {Case{300, "200", "100"}, Case{10, "6", "3"}}) {
    SCOPED_TRACE(c.goods);
    config->goodsCount = c.goods;
    // Fills the rows again so that they take up the changed amount.
    Refill(static_cast<int>(IAPProductMgr::Instance()->IAPProductConfigs().size()));
    EXPECT_EQ(TextOf(Row(row, "_nameText")), c.name + Text(config->nameId))
        << "a third, dropping the rest, twice";
    EXPECT_EQ(TextOf(Row(row, "_otherGo/_numText")),
              engine::text::formatRuntime(Text(89), {std::string(c.bonus)}));
  }
  config->goodsCount = kept;
  EXPECT_FALSE(Shown(Row(RowOf(std::string(IAPProductId::IAP_NoAd)), "_otherGo")))
      << "the ads removal has no amount";
}

TEST_F(ShopRows, ThePriceIsTheStoresWhenItKnowsTheProductElseTheTables) {
  Open();
  EXPECT_EQ(TextOf(Row(RowOf(kSoldConsumable), "_selfBtn/_costText")), "US$ 0.97");
  // This product is in the table but not among the double's prices, so the row has to fall back on
  // the table's text.
  const std::string unknown = "quarnfell_diamond1000";
  EXPECT_EQ(TextOf(Row(RowOf(unknown), "_selfBtn/_costText")),
            IAPProductMgr::Instance()->GetProductConfig(unknown)->showMoney);
}

TEST_F(ShopRows, OwnedAllAdsRemovalShowsText38AndCannotBeTappedButThePopupRemovalAloneDoesNot) {
  const std::string noAds(IAPProductId::IAP_NoAd);
  Players().SetIAPNoAd();  // the popup-ads removal only
  Open();
  auto* button = FindAny(Row(RowOf(noAds), "_selfBtn"))->getComponent<engine::Button>();
  EXPECT_TRUE(button->interactable());
  Players().SetIAPNoAllAd();
  Refill(static_cast<int>(IAPProductMgr::Instance()->IAPProductConfigs().size()));
  EXPECT_EQ(TextOf(Row(RowOf(noAds), "_selfBtn/_costText")), Text(38));
  // The button is looked up afresh, so the check does not depend on the earlier pointer still
  // belonging to this row after the refill.
  EXPECT_FALSE(FindAny(Row(RowOf(noAds), "_selfBtn"))->getComponent<engine::Button>()->interactable());
}

TEST_F(ShopRows, AConsumableBoughtHereIsCreditedOnceBeforeTheSave) {
  Open();
  const auto config = IAPProductMgr::Instance()->GetProductConfig(kSoldConsumable);
  // The amount comes from a separate goods row, found through the product's id. It is not the
  // count shown in the shop row.
  const auto goods = Players().Tables().goodsByPurchaseId(config->id);
  ASSERT_TRUE(goods);
  // A copy taken before the tap; the checks add to it, so the player's starting balance does not
  // matter.
  const Long2 before = player().diamond;
  Tap(Row(RowOf(kSoldConsumable), "_selfBtn"));
  harness().runFor(0.5f);
  EXPECT_TRUE(player().diamond == before + Long2(goods->content)) << "the goods row's diamonds";
  ASSERT_EQ(Analytics("shop").size(), 1u);
  EXPECT_NE(Analytics("shop")[0].find(kSoldConsumable), std::string::npos);
  // One purchase, confirmed to the store exactly once.
  EXPECT_EQ(store->confirmationsOfProduct(kSoldConsumable), 1);

  store->redeliver();  // the store sends the order again
  harness().runFor(0.5f);
  EXPECT_TRUE(player().diamond == before + Long2(goods->content)) << "credited once";

  game->restart();  // what the save holds
  // The same sum after a restart shows two things: the credit reached the save, and the second
  // delivery was not added to it.
  EXPECT_TRUE(game->players().player().diamond == before + Long2(goods->content));
}

}  // namespace
}  // namespace rowstest
