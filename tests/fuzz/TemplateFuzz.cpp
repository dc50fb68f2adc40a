// Arbitrary text into the template reader, as a template file under the assets is read: no crash, and a
// template it takes has a root object.
// fuzz-options: -max_len=65536 -dict=tests/fuzz/json.dict
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"

// The readers instantiate nothing, so the engine's component types are not linked in.
namespace engine {
void registerEngineComponents(ComponentRegistry&) {}
}  // namespace engine

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto parsed =
      engine::Template::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (parsed ? !parsed->root().is_object() : error.empty()) std::abort();
  engine::Log::clearRecorded();
  return 0;
}
