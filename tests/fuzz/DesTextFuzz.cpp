// The DES text reader on arbitrary text: it deciphers or passes the text through, and whatever it
// enciphers it reads back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/StringEncryption.h"
#include "engine/core/Log.h"

namespace {

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string& key = StringEncryption::Settings().key;

  StringEncryption::DecryptDES(text, key);
  // A key made of the input's first bytes: any length and any bytes.
  StringEncryption::DecryptDES(text, text.substr(0, size % 11));

  const std::string readBack = StringEncryption::DecryptDES(StringEncryption::EncryptDES(text, key), key);
  if (IsAscii(text) && readBack != text) std::abort();
  // Text that was not UTF-8 reads back repaired, and repaired text is stable.
  if (StringEncryption::DecryptDES(StringEncryption::EncryptDES(readBack, key), key) != readBack)
    std::abort();

  engine::Log::clearRecorded();
  return 0;
}
