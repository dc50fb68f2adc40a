// 1,000 running tweens advanced by one frame (goal: 0.2 ms, no allocation).
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "engine/animation/Tweening.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"

namespace {

// Endless tweens on separate objects are set up and warmed by one advance; each iteration then
// calls the tween manager directly, so no other work of an engine frame is timed. The allocation
// count is read after the warm-up, which keeps set-up costs out of allocs_per_frame.
void AdvanceThousandTweens(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject* o = engine::SceneObject::create("Tweened");
    // Durations run from 0.5 to 1.499 s, so the tweens do not all turn round in the same frame.
    engine::tween::localMove(o->transform(), {1.f, 2.f, 0.f}, 0.5f + i * 0.001f)
        .setLoops(-1, engine::LoopType::Yoyo);
  }
  engine::TweenManager& tweens = harness.engine().tweens();
  tweens.advance(1.f / 60.f, 1.f / 60.f);  // starts and captures
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) tweens.advance(1.f / 60.f, 1.f / 60.f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(AdvanceThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
