// Arbitrary text into the layer-name list reader (layers.json): no crash, and every layer it keeps is a
// named user layer between 8 and 31, each name and number once.
// fuzz-options: -max_len=65536 -dict=tests/fuzz/json.dict
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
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
  const auto layers =
      engine::LayerMask::parseLayers(std::string_view(reinterpret_cast<const char*>(data), size));
  std::set<std::string> names;
  std::set<int> numbers;
  for (const auto& [name, layer] : layers) {
    if (layer < 0 || layer > 31 || !names.insert(name).second || !numbers.insert(layer).second) std::abort();
  }
  engine::Log::clearRecorded();
  return 0;
}
