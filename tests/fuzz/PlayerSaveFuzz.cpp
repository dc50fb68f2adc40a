// The player record reader on arbitrary save JSON: it never fails, and what it writes reads back the same.
// fuzz-options: -max_len=262144 -dict=tests/fuzz/json.dict
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/player/PlayerJson.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto json = PlayerJson::Json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  std::vector<std::string> problems;
  const PlayerJson::Json once = PlayerJson::Write(*PlayerJson::Read(json, problems));
  std::vector<std::string> again;
  const PlayerJson::Json twice = PlayerJson::Write(*PlayerJson::Read(once, again));
  if (!again.empty() || once != twice) std::abort();
  engine::Log::clearRecorded();
  return 0;
}
