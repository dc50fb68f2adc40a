// Arbitrary text into the skeleton data reader (<path>.skel.json): no crash; a parse either gives data or
// says why not.
// fuzz-options: -max_len=65536 -dict=tests/fuzz/json.dict
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"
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
  std::string error;
  const auto skeleton =
      engine::SkeletonData::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!skeleton && error.empty()) std::abort();
  if (skeleton) {
    for (const auto& animation : skeleton->animations()) (void)skeleton->findAnimation(animation.name);
  }
  engine::Log::clearRecorded();
  return 0;
}
