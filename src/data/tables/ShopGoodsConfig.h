#pragma once
// One shop good. type and buyWay hold GoodsType and BuyWay numbers.
#include <string>

#include "core/RecordReader.h"

struct ShopGoodsConfig {
  int id = 0;
  int type = 0;
  int buyWay = 0;
  std::string content;  // amount, skinId or reward list, by kind of good
  int purchaseId = 0;   // IAPProductConfig id of store-purchase goods
  std::string price;    // amount text
  std::string icon;     // sprite under "Textures/shopIcon/"
  bool isLight = false;

  static ShopGoodsConfig Read(RecordReader& r) {
    ShopGoodsConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("type", type);
    r.read("buyWay", buyWay);
    r.read("content", content);
    r.read("purchaseId", purchaseId);
    r.read("price", price);
    r.read("icon", icon);
    r.read("isLight", isLight);
  }
};
