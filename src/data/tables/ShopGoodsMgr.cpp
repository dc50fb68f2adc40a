/*
 * Loads the shop goods and sorts them for the shop's sections. The first two rows are taken by
 * position, and each later row passes once through FileGood. The lookups by id and purchaseId
 * search the full configList, so they also find the ad-removal rows.
 */
#include "data/tables/ShopGoodsMgr.h"

#include "data/tables/Files.h"
#include "data/tables/GuardedRead.h"

void ShopGoodsMgr::ReadFile() {
  const std::string& path = Files::Get().shopGoodsConfig;
  GuardedRead(path, "", [&] {
    configList = ReadRows<ShopGoodsConfig>(path);
    RequireRows(path, configList, 2);
    removeAllAdsConfig = configList[0];
    removeAdsConfig = configList[1];
    for (std::size_t i = 2; i < configList.size(); ++i) FileGood(configList[i]);
  });
}

// The id tests come before the type tests, so goods 12 and 13 stay out of the lists whatever their
// type. A type without a branch here remains reachable through configList.
void ShopGoodsMgr::FileGood(const Goods& good) {
  const auto type = static_cast<GoodsType>(good->type);
  if (good->id == 12) {
    unlockGunConfig = good;
  } else if (good->id == 13) {
    unlockMaxGunConfig = good;
  } else if (type == GoodsType::Diamond) {
    configList_diamond.push_back(good);
  } else if (type == GoodsType::Gold) {
    (good->buyWay == static_cast<int>(BuyWay::SuiPian_Skin) ? configList_skin : configList_money)
        .push_back(good);
  } else if (type == GoodsType::Skin) {
    configList_skin.push_back(good);
  } else if (type == GoodsType::Boom) {
    configList_boom.push_back(good);
  }
}

ShopGoodsMgr::Goods ShopGoodsMgr::GetGoodsConfig(int id) const {
  for (const auto& good : configList)
    if (good->id == id) return good;
  return nullptr;
}

// When several rows share a purchaseId, the earliest in the file is returned.
ShopGoodsMgr::Goods ShopGoodsMgr::GetGoodsConfigByPurchaseId(int purchaseId) const {
  for (const auto& good : configList)
    if (good->purchaseId == purchaseId) return good;
  return nullptr;
}

ShopGoodsMgr::Goods ShopGoodsMgr::GetWatchAdsGoodsConfig(GoodsType type) const {
  for (const auto& good : configList_conis)
    if (good->buyWay == static_cast<int>(BuyWay::WatchAd) && good->type == static_cast<int>(type))
      return good;
  return nullptr;
}
