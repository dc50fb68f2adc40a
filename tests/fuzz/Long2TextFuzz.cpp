// Arbitrary bytes into the amount text reader: it must never crash, leak or trip the sanitizers. An
// exponent that is not an integer is reported to the caller by an exception, which is allowed here.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Long2.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::setConsoleOutput(false);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Foundation::Long2 amount(text);
    std::string written = amount.ToString();
    (void)written;
  } catch (const std::runtime_error&) {
  }
  engine::Log::clearRecorded();  // the recorder would otherwise grow for the whole run
  return 0;
}
