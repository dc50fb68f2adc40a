// The event bus and the timer services on the battle's hot path.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCount.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/TimerManager.h"
#include "core/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/testing/EngineHarness.h"

namespace {

// Times one raised event reaching ten listeners, then one tick of a thousand timers in each of two
// timer services. The event case works on the dispatcher singleton with static resets before and
// after it, while the timer cases build an engine harness first and register their callbacks
// before the timed loop. The callbacks only bump a local counter, which leaves dispatch as nearly
// all of the measured work.
struct Receiver {
  int heard = 0;
  void Hear(BaseEventArgs&) { ++heard; }
};

void RaiseToTenListeners(benchmark::State& state) {
  engine::StaticReset::runAll();
  EventDispatcher& bus = *EventDispatcher::Instance();
  // Each listener keeps a pointer into this stack array, so the array must outlive every raise of
  // the event.
  Receiver receivers[10];
  for (Receiver& r : receivers)
    bus.AddListener(EnumEventType::Event_Cell_EraseMask, Listener::of<&Receiver::Hear>(&r));
  EventArgsThree<float, float, int> payload(EnumEventType::Event_Cell_EraseMask, 1.f, 2.f, 3);
  // Read after the listeners and the payload exist, so that only allocations made while raising
  // are counted.
  std::uint64_t before = bench::allocationCount();
  for (auto _ : state) bus.TriggerEvent(payload);
  std::uint64_t allocated = bench::allocationCount() - before;
  state.counters["allocs_per_raise"] =
      static_cast<double>(allocated) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(receivers[0].heard);
  engine::StaticReset::runAll();
}
BENCHMARK(RaiseToTenListeners);

void FrameworkServiceTicksThousandTimers(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  int frames = 0;
  for (int i = 0; i < 1000; ++i) PelkFramework::Timer::RunPerFrame([&frames](float) { ++frames; });
  PelkFramework::TimerManager& manager = *PelkFramework::TimerManager::Instance();
  // Calling Update directly times this service alone, without the rest of an engine frame.
  for (auto _ : state) manager.Update(1.f / 60);
  benchmark::DoNotOptimize(frames);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameworkServiceTicksThousandTimers)->Unit(benchmark::kMicrosecond);

// The game's timer service inside a whole frame: 1000 repeating timers, a tenth of them firing per frame.
void GameTimerServiceTicksThousandTimers(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  int fired = 0;
  // The first argument cycles through ten values from 0.1 to 0.109: timer 17 gets 0.107, as do 99
  // others.
  for (int i = 0; i < 1000; ++i)
    Foundation::Timer::Instance()->Register(0.1f + 0.001f * float(i % 10), -1,
                                            [&fired](std::vector<std::any>&) { ++fired; });
  for (auto _ : state) harness.step();
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(GameTimerServiceTicksThousandTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
