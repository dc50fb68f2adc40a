// `--check-data` on the shipped data set with one table grown to 200,000 rows (its rows repeated, so that
// nearly every row breaks a rule and the report is as long as the table). Goal: under a second per table,
// i.e. the check stays linear in the rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "app/GameDataCheck.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRows = 200000;
const std::vector<std::string> kTables = {
    "Ball",          "Map",         "ShopGoodsConfig", "ActivityConfig", "ActivityRewardConfig",
    "RankingConfig", "LanguageData"};

void BM_CheckDataWithAGrownTable(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  const std::string& table = kTables[static_cast<std::size_t>(state.range(0))];
  std::string folder = (fs::temp_directory_path() / "quarnfell-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  fs::copy(fs::path(QUARNFELL_SOURCE_DIR) / "assets" / "JsonData", fs::path(folder) / "JsonData",
           fs::copy_options::recursive);
  const fs::path file = fs::path(folder) / "JsonData" / (table + ".json");
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  const auto rows = nlohmann::ordered_json::parse(text.str());
  auto grown = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < kRows; ++i) grown.push_back(rows[i % rows.size()]);
  std::ofstream(file, std::ios::trunc) << grown.dump();
  std::size_t issues = 0;
  for (auto _ : state) {
    issues = GameDataValidator(folder).Run().size();
    benchmark::DoNotOptimize(issues);
    engine::Log::clearRecorded();
  }
  fs::remove_all(folder);
  state.SetLabel(table + ", " + std::to_string(issues) + " issues; goal: < 1 s");
}
BENCHMARK(BM_CheckDataWithAGrownTable)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
