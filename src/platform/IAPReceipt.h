#pragma once
// The two ids of a store receipt that the second verification sends: the receipt's "Payload" is JSON
// text whose "json" is JSON text again, holding "orderId" and "purchaseToken". Anything missing, not
// JSON or of another type gives empty ids; reading never throws.
#include <string>
#include <string_view>

struct IAPReceiptIds {
  std::string orderId;
  std::string purchaseToken;
};

IAPReceiptIds ReadReceiptIds(std::string_view receipt);
