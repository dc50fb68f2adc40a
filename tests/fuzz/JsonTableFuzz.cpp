// The JSON table reader on arbitrary text: it reads a table or fails with SerializationError, a table
// reads alike plain and enciphered, and what it writes reads back the same.
// fuzz-options: -max_len=262144 -dict=tests/fuzz/json.dict
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/FullSerializerAPI.h"
#include "core/StringEncryption.h"
#include "engine/core/Log.h"

namespace {

using Json = FullSerializerAPI::Json;

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::optional<Json> TryReadTable(std::string_view text) {
  try {
    return FullSerializerAPI::ReadTable(text);
  } catch (const SerializationError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string& key = StringEncryption::Settings().key;

  try {
    FullSerializerAPI::DeserializeList<size_t>(text,
                                               [](const Json& row) { return row.at("id").get<size_t>(); });
  } catch (const SerializationError&) {
  }

  const std::optional<Json> table = TryReadTable(text);
  // A plain text reads as its enciphered form does. (Deciphered bytes that are not UTF-8 are repaired,
  // plain ones fail to parse, so only ASCII is compared.)
  if (IsAscii(text) && StringEncryption::DecryptDES(text, key) == text) {
    const std::optional<Json> enciphered = TryReadTable(StringEncryption::EncryptDES(text, key));
    if (table.has_value() != enciphered.has_value() || (table && *table != *enciphered)) std::abort();
  }
  if (table) {
    for (bool pretty : {false, true}) {
      if (FullSerializerAPI::Parse(FullSerializerAPI::Serialize(*table, pretty, false)) != *table)
        std::abort();
    }
  }

  engine::Log::clearRecorded();
  return 0;
}
