// The receipt reader on arbitrary text, and on receipts whose nested payload and order texts are the
// input: it never throws, and a well-formed receipt gives back the ids it was made with.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/IAPReceipt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ReadReceiptIds(text);

  // The input as the payload, then as the order text inside a payload.
  const nlohmann::json asPayload = {{"Store", "GooglePlay"}, {"TransactionID", "T"}, {"Payload", text}};
  ReadReceiptIds(asPayload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  const nlohmann::json payload = {{"json", text}};
  const nlohmann::json asOrder = {
      {"Payload", payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)}};
  ReadReceiptIds(asOrder.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));

  // Ids made of the input come back unchanged when they are valid UTF-8.
  const nlohmann::json order = {{"orderId", text}, {"purchaseToken", "t"}};
  std::string orderText;
  try {
    orderText = order.dump();
  } catch (const nlohmann::json::exception&) {
    return 0;  // not UTF-8: no receipt can carry it
  }
  const nlohmann::json wellFormed = {{"Payload", nlohmann::json{{"json", orderText}}.dump()}};
  if (ReadReceiptIds(wellFormed.dump()).orderId != text) std::abort();
  return 0;
}
