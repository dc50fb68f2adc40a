/*
 * Carries one store product row from the record reader into a plain value; Read starts from a
 * default row and ReadFields fills it key by key.
 */
#pragma once
// One store product.
#include <string>

#include "core/RecordReader.h"

struct IAPProductConfig {
  int id = 0;
  int platform = 0;  // 2 is not registered with the store
  std::string productId;
  int productType = 0;
  std::string icon;
  int nameId = 0;
  int goodsCount = 0;
  std::string showMoney;  // "$" and the US price
  std::string productId_IOS;

  static IAPProductConfig Read(RecordReader& r) {
    IAPProductConfig row;
    row.ReadFields(r);
    return row;
  }
  // A new field needs its own read here, or it keeps its default in every row.
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("platform", platform);
    r.read("productId", productId);
    r.read("productType", productType);
    r.read("icon", icon);
    r.read("nameId", nameId);
    r.read("goodsCount", goodsCount);
    r.read("showMoney", showMoney);
    r.read("productId_IOS", productId_IOS);
  }
};
