#include "platform/IAPReceipt.h"

#include <exception>
#include <optional>

#include "core/FullSerializerAPI.h"

namespace {

// The text member of a JSON object text; empty when either is not there.
std::optional<FullSerializerAPI::Json> ParseObject(std::string_view text) {
  try {
    FullSerializerAPI::Json value = FullSerializerAPI::Parse(text);
    if (value.is_object()) return value;
  } catch (const std::exception&) {
    // Not JSON: no ids.
  }
  return std::nullopt;
}

std::string TextMember(const FullSerializerAPI::Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

IAPReceiptIds ReadReceiptIds(std::string_view receipt) {
  IAPReceiptIds ids;
  auto outer = ParseObject(receipt);
  if (!outer) return ids;
  auto payload = ParseObject(TextMember(*outer, "Payload"));
  if (!payload) return ids;
  const std::string json = TextMember(*payload, "json");
  if (json.empty()) return ids;
  auto order = ParseObject(json);
  if (!order) return ids;
  ids.orderId = TextMember(*order, "orderId");
  ids.purchaseToken = TextMember(*order, "purchaseToken");
  return ids;
}
