#pragma once
// A store receipt as the phone's store writes it; its "Payload" is the platform's own record, as JSON
// text (IAPAndroidClass on Android).
#include <string>
#include <string_view>

struct IAPClass {
  std::string Store;
  std::string TransactionID;
  std::string Payload;

  // Members missing, of another type or in text that is not a JSON object read as empty; never throws.
  static IAPClass Read(std::string_view text);
};
