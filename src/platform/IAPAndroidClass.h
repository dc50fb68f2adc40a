#pragma once
// The Android store's payload of a receipt: the order as JSON text (IAPAndroidJson), its signature and
// the product's store details.
#include <string>
#include <string_view>

struct IAPAndroidClass {
  std::string json;
  std::string signature;
  std::string skuDetails;
  bool isPurchaseHistorySupported = false;

  // As IAPClass::Read: never throws.
  static IAPAndroidClass Read(std::string_view text);
};
