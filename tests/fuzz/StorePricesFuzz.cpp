// Arbitrary text into the desktop store's price list reader (store.json): it throws nothing, and every
// product it keeps has an id.
// fuzz-options: -max_len=65536 -dict=tests/fuzz/json.dict
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "device/DesktopStoreClient.h"
#include "engine/core/Log.h"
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
  const auto prices = device::ReadStorePrices(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& [id, product] : prices) {
    if (id.empty()) std::abort();
  }
  engine::Log::clearRecorded();
  return 0;
}
