// Framework extras: cutting socket frames, an idle frame of the main-thread queue.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "extras/AssetTrackMgr.h"
#include "extras/AsyncAction.h"
#include "extras/DataBuffer.h"
#include "extras/FileHelper.h"

namespace testsupport_bench {
// A throwaway assets folder holding one template.
class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    PelkFramework::Foundation::FileHelper::WriteString(root_ + "/Prefabs/Effects/SparkBurst.template.json",
                                                       R"({"format": 1, "root": {"name": "SparkBurst"}})");
  }
  ~TempAssets() { std::filesystem::remove_all(root_); }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};
}  // namespace testsupport_bench

namespace {

// 4 KiB receives, each holding sixteen 256-byte frames, cut as the receive thread cuts them.
void CutFramesFromReceives(benchmark::State& state) {
  std::vector<uint8_t> receive;
  for (int f = 0; f < 16; ++f) {
    const uint32_t length = 256;
    for (int i = 0; i < 4; ++i) receive.push_back(static_cast<uint8_t>(length >> (8 * i)));
    for (int i = 0; i < 4; ++i) receive.push_back(static_cast<uint8_t>(f >> (8 * i)));
    receive.resize(receive.size() + length - 8, static_cast<uint8_t>(f));
  }
  PelkFramework::NetWork::DataBuffer buffer(1024);
  PelkFramework::NetWork::sSocketData frame;
  frame.data.reserve(256);
  buffer.AddBuffer(receive);  // warm up: the buffer and the frame reach their steady sizes
  while (buffer.GetData(frame)) {
  }
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    buffer.AddBuffer(receive);
    while (buffer.GetData(frame)) benchmark::DoNotOptimize(frame.data.data());
  }
  state.counters["allocations"] = static_cast<double>(bench::allocationCount() - before);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(receive.size()));
}
BENCHMARK(CutFramesFromReceives);

void IdleAsyncActionFrame(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  AsyncAction* queue = AsyncAction::Instance();
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) queue->update();
  state.counters["allocations"] = static_cast<double>(bench::allocationCount() - before);
}
BENCHMARK(IdleAsyncActionFrame);

}  // namespace

namespace {

// A pooled instance taken and handed back, as framework code does once the pool is warm.
void TrackerGetAndReturn(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  testsupport_bench::TempAssets assets;
  engine::testing::HarnessOptions options;
  options.assetsRoot = assets.root();
  engine::testing::EngineHarness harness(options);
  PelkFramework::Foundation::AssetTrackMgr tracker;
  const std::string path = "Prefabs/Effects/SparkBurst";
  tracker.ReleaseGameObject(path, tracker.GetGameObject(path, nullptr));
  const uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    engine::SceneObject* spark = tracker.GetGameObject(path, nullptr);
    tracker.ReleaseGameObject(path, spark);
  }
  state.counters["allocations"] = static_cast<double>(bench::allocationCount() - before);
}
BENCHMARK(TrackerGetAndReturn);

}  // namespace
