// Arbitrary text into the asset version list and checksum list readers: no crash, and whatever the
// version reader accepts is written back as text that reads back to the same entries. A duplicate name
// (std::invalid_argument) and a bad size (FormatError) are reported to the caller, as designed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "extras/FileHelper.h"

using PelkFramework::Foundation::FileHelper;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::setConsoleOutput(false);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto sums = FileHelper::ReadMD5FromText(text);
    (void)sums;
  } catch (const std::invalid_argument&) {
  }
  try {
    auto table = FileHelper::ReadABVersionFromText(text);
    auto again = FileHelper::ReadABVersionFromText(FileHelper::GenVersionInfoString(table));
    if (again.count() != table.count()) std::abort();
    for (const auto& [name, info] : table) {
      const auto* back = again.tryGet(name);
      if (!back) std::abort();
      // NaN never equals itself; compare the text form instead.
      if (FileHelper::GenVersionInfoString(std::vector{*back}) !=
          FileHelper::GenVersionInfoString(std::vector{info})) {
        std::abort();
      }
    }
  } catch (const std::invalid_argument&) {
  } catch (const engine::text::FormatError&) {
  }
  engine::Log::clearRecorded();
  return 0;
}
