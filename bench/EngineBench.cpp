// One engine frame over 1000 objects that each run an update hook.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace {

// Every update rewrites the object's rotation from engine time, so a measured frame holds a
// thousand transform writes besides the hook calls. One untimed step comes first, which keeps the
// objects' start work out of the figure.
class Spinner : public engine::Behaviour {
 protected:
  void update() override { transform().setLocalEulerAngles({0.f, 0.f, engine::Time::time() * 90.f}); }
};

void FrameWithThousandUpdatingObjects(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  for (int i = 0; i < 1000; ++i) engine::SceneObject::create("Spinner")->addComponent<Spinner>();
  harness.step();  // starts
  for (auto _ : state) harness.step();
  // Each iteration counts as 1000 items, so the reported rate is object updates per second, not
  // frames.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FrameWithThousandUpdatingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
