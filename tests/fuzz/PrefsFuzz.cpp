// Arbitrary bytes as prefs.json in the data folder, read as the first preference lookup of a run reads
// it: no crash, and the lookups give a value or the fallback.
// fuzz-options: -max_len=262144 -dict=tests/fuzz/json.dict
// fuzz-sources: src/engine/asset/StbImplementation.cpp
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/save/Prefs.h"
#include "engine/template/ComponentRegistry.h"

namespace {
std::filesystem::path prefsFile;
}

// The readers instantiate nothing, so the engine's component types are not linked in.
namespace engine {
void registerEngineComponents(ComponentRegistry&) {}
}  // namespace engine

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsoleOutput(false);
  std::string folder = (std::filesystem::temp_directory_path() / "quarnfell-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  // With no engine running, the data folder is $XDG_DATA_HOME/quarnfell.
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  std::filesystem::create_directories(std::filesystem::path(folder) / "quarnfell");
  prefsFile = std::filesystem::path(folder) / "quarnfell" / "prefs.json";
  std::atexit([] { std::filesystem::remove_all(prefsFile.parent_path().parent_path()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(prefsFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  engine::StaticReset::runAll();  // the next lookup reads the file again
  (void)engine::Prefs::hasKey("music");
  (void)engine::Prefs::getString("name", "fallback");
  (void)engine::Prefs::getInt("level", 7);
  (void)engine::Prefs::getFloat("volume", 0.5f);
  engine::Log::clearRecorded();
  return 0;
}
