// Arbitrary text into the ignored-contacts reader (physics2d.json): no crash, and every pair it keeps
// names two layers from 0 to 31.
// fuzz-options: -max_len=65536 -dict=tests/fuzz/json.dict
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/template/ComponentRegistry.h"

// The readers instantiate nothing, so the engine's component types are not linked in.
namespace engine {
void registerEngineComponents(ComponentRegistry&) {}
}  // namespace engine

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pairs =
      engine::LayerMask::parseIgnoredContacts(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& [a, b] : pairs) {
    if (a < 0 || a > 31 || b < 0 || b > 31) std::abort();
  }
  engine::Log::clearRecorded();
  return 0;
}
