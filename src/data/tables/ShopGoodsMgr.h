/*
 * Keeps the shop table as one full list plus fields and lists that pick out parts of it. They
 * share the same row objects through shared_ptr, so a change made through one is seen through the
 * others. ReadFile fills them, and the accessors hand out references to the members without
 * copying.
 */
#pragma once
// Shop goods: the two ad-removal rows by position, the two cannon packs by id, and the lists per kind.
#include <memory>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/GameEnums.h"
#include "data/tables/ShopGoodsConfig.h"

class ShopGoodsMgr : public TableManager<ShopGoodsMgr> {
 public:
  using Goods = std::shared_ptr<ShopGoodsConfig>;

  std::vector<Goods> configList;
  // Row 0 of the file, with row 1 in the next field, so reordering those rows changes what they
  // mean.
  Goods removeAllAdsConfig;
  Goods removeAdsConfig;
  // The good with id 12; null when the table has no such row.
  Goods unlockGunConfig;
  // The good with id 13, null under the same condition.
  Goods unlockMaxGunConfig;
  std::vector<Goods> configList_conis;  // never filled: no rule files a good into it
  std::vector<Goods> configList_diamond;
  // Gold goods, except those paid with SuiPian_Skin.
  std::vector<Goods> configList_money;
  std::vector<Goods> configList_boom;
  // Skin goods, plus the Gold goods paid with SuiPian_Skin.
  std::vector<Goods> configList_skin;

  const Goods& RemoveAllAdsConfig() const { return removeAllAdsConfig; }
  const Goods& RemoveAdsConfig() const { return removeAdsConfig; }
  const Goods& UnlockGunConfig() const { return unlockGunConfig; }
  const Goods& UnlockMaxGunConfig() const { return unlockMaxGunConfig; }
  const std::vector<Goods>& CoinsConfig() const { return configList_conis; }
  const std::vector<Goods>& CoinsConfig_diamond() const { return configList_diamond; }
  const std::vector<Goods>& CoinsConfig_money() const { return configList_money; }
  const std::vector<Goods>& CoinsConfig_boom() const { return configList_boom; }
  const std::vector<Goods>& CoinsConfig_skin() const { return configList_skin; }

  Goods GetGoodsConfig(int id) const;
  Goods GetGoodsConfigByPurchaseId(int purchaseId) const;
  Goods GetWatchAdsGoodsConfig(GoodsType type) const;

 protected:
  void ReadFile() override;

 private:
  void FileGood(const Goods& good);
};
