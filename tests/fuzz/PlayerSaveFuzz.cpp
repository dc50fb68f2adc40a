// The player record reader on arbitrary save JSON, parsed under the nesting limit as the save is: it never
// fails, and what it writes reads back the same.
// fuzz-options: -max_len=262144 -dict=tests/fuzz/json.dict
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/PlayerJson.h"
#include "engine/core/Log.h"
#include "engine/text/JsonNesting.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto json = engine::parseJsonOrDiscarded<PlayerJson::Json>(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (json.is_discarded()) return 0;
  std::vector<std::string> problems;
  const PlayerJson::Json once = PlayerJson::Write(*PlayerJson::Read(json, problems));
  std::vector<std::string> again;
  const PlayerJson::Json twice = PlayerJson::Write(*PlayerJson::Read(once, again));
  if (!again.empty() || once != twice) std::abort();
  engine::Log::clearRecorded();
  return 0;
}
