/*
 * Unpacks a receipt through nested layers of JSON text: the outer record's Payload is parsed into
 * a second record, and that record's json text into a third, from which the two ids are copied.
 * Each layer has its own Read, and they share ReadObject, which turns unreadable text into an
 * empty record. A break at one layer therefore travels down as empty strings instead of an
 * exception.
 */
#include "platform/IAPReceipt.h"

#include <exception>

#include "core/FullSerializerAPI.h"
#include "platform/IAPAndroidClass.h"
#include "platform/IAPAndroidJson.h"
#include "platform/IAPClass.h"

namespace {

using Json = FullSerializerAPI::Json;

// `fill` over the JSON object in `text`; a text that is not an object leaves the record empty.
template <class Record, class Filler>
Record ReadObject(std::string_view text, Filler&& fill) {
  try {
    return FullSerializerAPI::Deserialize<Record>(text, [&fill](const Json& value, Record& record) {
      // Text such as [1] parses without an exception, so it needs this test, besides the catch, to
      // end as an empty record.
      if (value.is_object()) fill(value, record);
    });
  } catch (const std::exception&) {
    return Record{};  // not JSON
  }
}

std::string TextMember(const Json& object, const char* name) {
  auto it = object.find(name);
  // The type is tested before get, which throws on a mismatch; a number under this name reads as
  // an empty string, not as its digits.
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolMember(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

IAPClass IAPClass::Read(std::string_view text) {
  return ReadObject<IAPClass>(text, [](const Json& j, IAPClass& r) {
    r.Store = TextMember(j, "Store");
    r.TransactionID = TextMember(j, "TransactionID");
    r.Payload = TextMember(j, "Payload");
  });
}

IAPAndroidClass IAPAndroidClass::Read(std::string_view text) {
  return ReadObject<IAPAndroidClass>(text, [](const Json& j, IAPAndroidClass& r) {
    r.json = TextMember(j, "json");
    r.signature = TextMember(j, "signature");
    r.skuDetails = TextMember(j, "skuDetails");
    r.isPurchaseHistorySupported = BoolMember(j, "isPurchaseHistorySupported");
  });
}

IAPAndroidJson IAPAndroidJson::Read(std::string_view text) {
  return ReadObject<IAPAndroidJson>(text, [](const Json& j, IAPAndroidJson& r) {
    r.orderId = TextMember(j, "orderId");
    r.packageName = TextMember(j, "packageName");
    r.productId = TextMember(j, "productId");
    r.purchaseToken = TextMember(j, "purchaseToken");
  });
}

IAPReceiptIds ReadReceiptIds(std::string_view receipt) {
  const IAPAndroidClass payload = IAPAndroidClass::Read(IAPClass::Read(receipt).Payload);
  IAPReceiptIds ids;
  // Without the inner text there is no order to read, so both ids stay empty.
  if (payload.json.empty()) return ids;
  const IAPAndroidJson order = IAPAndroidJson::Read(payload.json);
  ids.orderId = order.orderId;
  ids.purchaseToken = order.purchaseToken;
  return ids;
}
