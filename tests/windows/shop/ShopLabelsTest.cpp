// What the shop shows for the shipped goods and what it does with goods rows it cannot sell.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameDataCheck.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/IAPProductMgr.h"
#include "data/tables/ShopGoodsMgr.h"
#include "engine/ui/Text.h"
#include "support/RunProgram.h"
#include "windows/shop/ShopFixture.h"
#include "windows/shop/ShopPurchasePack.h"

namespace {

using Foundation::Long2;

// Checks the shop's price and row arithmetic on plain values, then opens the shop on the game's
// tables and reads its texts and cells by scene path, this prefix being the common start of those
// paths. Several tests edit the live tables first and open the shop afterwards, so the order of
// edit and open matters. Refused goods are judged by the unchanged wallet, the store's calls and
// the recorded errors. The last test runs the data check on a copy of the assets.
constexpr const char* kContent = "bg/scroll/Viewport/Content/";

// Scans the whole recorded log, not just the entries since the last tap, so an expected count of 1
// also rules out an earlier error with the same text.
int ErrorsContaining(const std::string& part) {
  int n = 0;
  for (const auto& entry : engine::Log::recorded())
    n += entry.level == engine::LogLevel::Error && entry.text.find(part) != std::string::npos;
  return n;
}

// A missing object or text component yields a marker with the path in it, so a failed comparison
// tells which path was wrong instead of crashing on null.
std::string TextAt(engine::Behaviour& root, const std::string& path) {
  engine::Transform* at = root.transform().find(path);
  auto* text = at ? at->sceneObject().getComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none at " + path + ">";
}

TEST(StruckOutPrice, IsTheStorePriceRoundedHalfToEvenOrTheTablesPriceExactTimesTheMultiplier) {
  // The cases point at these two strings, so they must outlive the table; a null pointer there
  // means that the store gave no amount.
  const std::string amount499 = "4.99";
  const std::string amount = "1.005";
  struct Case {
    const char* name;
    std::string storePrice;
    const std::string* storeAmount;
    std::string showMoney;
    int multiplier;
    std::string shown;
  };
  // With a store amount the result is rounded to cents: 1.005 x 5 = 5.025 lies midway between 5.02
  // and 5.03, and the even digit wins. Without one the table's own decimals stay, so 1.005 x 2
  // gives 2.010. The first two rows carry a differing table price of $1.00, which would show up as
  // $2.00 or $5.00 if it were used by mistake.
  const Case cases[] = {
      {"store price, other packs", "$4.99", &amount499, "$1.00", 2, "$9.98"},
      {"store price, max pack", "€4.99", &amount499, "$1.00", 5, "€24.95"},
      {"store price with a half cent, to even", "US$1.005", &amount, "", 5, "US$5.02"},
      {"no store product: the table's price, exact", "", nullptr, "$19.99", 5, "$99.95"},
      {"the table's price with three places", "", nullptr, "$1.005", 2, "$2.010"},
      {"the table's price after a sign of several bytes", "", nullptr, "€4.99", 2, "€9.98"},
      {"a price without a number", "", nullptr, "$free", 2, ""},
      {"no price at all", "", nullptr, "", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShopPurchasePack::OldPrice(c.storePrice, c.storeAmount, c.showMoney, c.multiplier), c.shown);
  }
}

TEST(ShopRows, AreTheGoodsCountDividedByThreeRoundedUp) {
  // Three cells fill a row: 3 goods need one row, the fourth opens a second, and no goods need no
  // row.
  const int cases[][2] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {7, 3}, {9, 3}};
  for (const auto& c : cases) EXPECT_EQ(UIShopPopup::RowCount(c[0]), c[1]) << c[0] << " goods";
}

TEST_F(ShopFixture, ShowsTheShippedGoodsWithTheirAmountsBonusesAndPrices) {
  UIShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // The row of 300 is shown split: 200 as the main number and 100 as the bonus, which add up to
  // the amount sold.
  const std::string cell300 = std::string(kContent) + "diamondPanel/list/Viewport/Content/row/cell0/";
  EXPECT_EQ(TextAt(*shop, cell300 + "numText"), "200") << "two thirds of 300";
  EXPECT_EQ(TextAt(*shop, cell300 + "addBg/addText"), "Bonus 100");
  EXPECT_EQ(TextAt(*shop, cell300 + "priceBg/costText"), "$0.99");
  const std::string pack = std::string(kContent) + "giftGo/maxGunGo/item/costGo/";
  EXPECT_EQ(TextAt(*shop, pack + "curCostText"), "$19.99");
  EXPECT_EQ(TextAt(*shop, pack + "oldCostText"), "$99.95") << "five times the max pack's price";
  const std::string adPack = std::string(kContent) + "giftGo/removeAdNode/removePopupAdsGo/item/costGo/";
  EXPECT_EQ(TextAt(*shop, adPack + "oldCostText"), "$5.98") << "twice any other pack's price";
  // Five diamond goods: two rows, the second showing two cells.
  int shown = 0;
  // Cells without goods are passed over, so five goods count as 3 + 2 and the unused place in the
  // second row adds nothing.
  for (auto* cell : shop->sceneObject().getComponentsInChildren<UIShopPopupCoinItem>())
    shown += static_cast<int>(ShopGoodsMgr::Instance()->CoinsConfig_diamond().size() > 0 && cell->Goods() &&
                              cell->Goods()->type == static_cast<int>(GoodsType::Diamond));
  EXPECT_EQ(shown, 5);
}

TEST_F(ShopFixture, TheSkinSectionFollowsActivityTwo) {
  // A reference to the live list: the erase further down has to change the table that the shop
  // reads, not a copy.
  auto& activities = ActivityConfigMgr::Instance()->activityConfigs;
  auto skinActivity = ActivityConfigMgr::Instance()->GetActivityConfigById(UIShopPopup::kSkinActivityId);
  ASSERT_NE(skinActivity, nullptr);
  const std::string panel = std::string(kContent) + "skinPanel";
  // The panel must exist even while hidden, since its own active flag is read without a null check
  // on the lookup.
  auto panelShown = [&](UIShopPopup& shop) {
    return shop.transform().find(panel)->sceneObject().activeSelf();
  };
  {
    UIShopPopup* shop = OpenShop();
    EXPECT_TRUE(panelShown(*shop)) << "open until its end date";
    EXPECT_GT(shop->RestCD(), 0);
  }
  // The row is edited in place and the shop opened anew in each block, because the section is
  // judged as it stands after an opening.
  skinActivity->startTime = "-1";
  {
    UIShopPopup* shop = OpenShop();
    EXPECT_TRUE(panelShown(*shop)) << "always open";
    EXPECT_FALSE(shop->transform().find(panel + "/skinTimeText")->sceneObject().activeSelf())
        << "no countdown";
  }
  skinActivity->startTime = "2024,1,1";
  skinActivity->endTime = "2024,1,1";
  {
    UIShopPopup* shop = OpenShop();
    EXPECT_FALSE(panelShown(*shop)) << "from the end date's midnight on";
  }
  // This comes last, as the blocks above still need the row in the table.
  std::erase(activities, skinActivity);
  {
    UIShopPopup* shop = OpenShop();
    EXPECT_FALSE(panelShown(*shop)) << "no activity 2";
  }
}

TEST_F(ShopFixture, GoodsItCannotSellChargeNothingAndSayWhyOnce) {
  auto& goods = *ShopGoodsMgr::Instance();
  // A purchase row naming no product and a skin row naming no skin, in place of two shipped ones.
  goods.configList_diamond[0] = std::make_shared<ShopGoodsConfig>(*goods.configList_diamond[0]);
  // The edit lands on the fresh copy made above, so the shipped row object keeps its values and
  // the id stays the same for finding the cell.
  goods.configList_diamond[0]->purchaseId = 999;
  goods.configList_skin[0] = std::make_shared<ShopGoodsConfig>(*goods.configList_skin[0]);
  goods.configList_skin[0]->content = "9999";
  const int noProduct = goods.configList_diamond[0]->id;
  const int noSkin = goods.configList_skin[0]->id;
  // 500 pieces are ample, so the refusal below cannot be put down to a shortfall.
  player().suiPian_skin = Long2(500);
  UIShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  const Long2 diamonds = player().diamond;
  TapObject(CellOf(*shop, noProduct));
  Settle();
  EXPECT_EQ(player().diamond, diamonds);
  EXPECT_EQ(ErrorsContaining("names no product"), 1);
  // rfind with position 0 can match only at the start, so this tests that no recorded call begins
  // with "purchase(".
  for (const auto& call : store->calls()) EXPECT_NE(call.rfind("purchase(", 0), 0u) << call;
  TapObject(CellOf(*shop, noSkin));
  EXPECT_EQ(player().suiPian_skin, Long2(500)) << "no piece spent without a skin";
  EXPECT_EQ(ErrorsContaining("names no skin"), 1);
}

TEST_F(ShopFixture, AnEmptyGoodsListGivesAnEmptySection) {
  // Emptied before the opening; by the row rule 0 goods give 0 rows, and the shop must still open.
  ShopGoodsMgr::Instance()->configList_diamond.clear();
  UIShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  for (auto* cell : shop->sceneObject().getComponentsInChildren<UIShopPopupCoinItem>())
    EXPECT_NE(cell->transform().parent()->parent()->parent()->parent()->sceneObject().name(), "diamondPanel");
}

}  // namespace

namespace {

TEST(ShopIcons, TheDataCheckFindsEveryGoodsPictureAndNamesAMissingOne) {
  // The test deletes a picture, so it works on a temporary copy and leaves the source assets
  // whole.
  testsupport::TempDir data;
  const std::filesystem::path shipped = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets";
  std::filesystem::copy(shipped / "JsonData", data.file("JsonData"),
                        std::filesystem::copy_options::recursive);
  std::filesystem::copy(shipped / "Textures", data.file("Textures"),
                        std::filesystem::copy_options::recursive);
  // Each call runs the validator afresh over the copied folder and keeps the icon issues alone, so
  // issues about other fields do not disturb the counts.
  auto shopIssues = [&] {
    std::vector<std::string> found;
    for (const DataIssue& issue : GameDataValidator(data.path()).Run())
      if (issue.field == "icon") found.push_back(issue.ToString());
    return found;
  };
  // The full set must give no issue first; otherwise the two found after the removal could not be
  // laid to the missing picture.
  EXPECT_TRUE(shopIssues().empty());
  std::filesystem::remove(data.file("Textures/shopIcon/shop_41.png"));
  const auto issues = shopIssues();
  ASSERT_EQ(issues.size(), 2u) << "one per table group";
  EXPECT_NE(issues[0].find("Textures/shopIcon/shop_41.png"), std::string::npos) << issues[0];
}

}  // namespace
