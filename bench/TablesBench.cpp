// Loading every configuration table of the shipped data set into the 19 managers, as the start-up does.
// Goal: under 50 ms for the whole data set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "data/tables/ConfigTables.h"
#include "data/tables/TableSource.h"
#include "engine/core/Log.h"

namespace {

void BM_LoadAllTables(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  const auto assets = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets";
  TableSource::Set(TableSource::Folder(assets));
  for (auto _ : state) {
    ReleaseConfigTables();
    ConfigTables tables;
    LoadConfigTables(tables);
    benchmark::DoNotOptimize(tables.map.GetMaxId());
    engine::Log::clearRecorded();
  }
  ReleaseConfigTables();
  TableSource::ResetToDefault();
  state.SetLabel("goal: < 50 ms");
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// Parsing alone, with the texts already in memory, to tell file reading from parsing.
void BM_ParseAllTablesFromMemory(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  const auto folder = TableSource::Folder(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets");
  std::map<std::string, std::optional<std::string>> cache;
  TableSource::Set([&](const std::string& path) {
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, folder(path)).first;
    return it->second;
  });
  for (auto _ : state) {
    ReleaseConfigTables();
    ConfigTables tables;
    LoadConfigTables(tables);
    benchmark::DoNotOptimize(tables.ball.GetAllBallTypeCount());
    engine::Log::clearRecorded();
  }
  ReleaseConfigTables();
  TableSource::ResetToDefault();
}
BENCHMARK(BM_ParseAllTablesFromMemory)->Unit(benchmark::kMillisecond);

}  // namespace
