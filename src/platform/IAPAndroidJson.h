#pragma once
// The Android store's order inside a receipt's payload.
#include <string>
#include <string_view>

struct IAPAndroidJson {
  std::string orderId;
  std::string packageName;
  std::string productId;
  std::string purchaseToken;

  // As IAPClass::Read: never throws.
  static IAPAndroidJson Read(std::string_view text);
};
