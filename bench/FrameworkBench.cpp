// The framework's window sorting and message bus.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "extras/GameEventMgr.h"
#include "extras/UIBase.h"
#include "extras/UISorterMgr.h"

namespace {

using PelkFramework::UIBase;

// Two separate measurements: adding a panel to a sorter that already holds 200, and dispatching
// one event to ten handlers of its type. Windows are built under a shared root and owned by the
// benchmark through unique_ptr, while the sorter and the bus are handed plain pointers to objects
// the benchmark keeps.
std::unique_ptr<UIBase> WindowOfThreeCanvases(engine::Transform& parent, const std::string& name) {
  engine::SceneObject* panel = engine::SceneObject::create(name, &parent, true);
  panel->addComponent<engine::Canvas>();
  // With the panel's own canvas these make three: window "W0" gets children "W0_0" and "W0_1".
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject::create(name + "_" + std::to_string(i), &panel->transform(), true)
        ->addComponent<engine::Canvas>();
  }
  auto ui = std::make_unique<UIBase>(PelkFramework::UIDepth::Normal);
  ui->CreateWithGO(panel, PelkFramework::UILevel::Level1);
  return ui;
}

// Opening one more window over 200 open ones of 3 canvases each: a full re-sort of every panel.
void AddWindowToTwoHundred(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  engine::SceneObject* root = engine::SceneObject::create("Windows", nullptr, true);
  PelkFramework::UISorterMgr sorter(1, 8000);
  std::vector<std::unique_ptr<UIBase>> open;
  for (int i = 0; i < 200; ++i) {
    open.push_back(WindowOfThreeCanvases(root->transform(), "W" + std::to_string(i)));
    sorter.AddPanel(open.back().get());
  }
  std::unique_ptr<UIBase> extra = WindowOfThreeCanvases(root->transform(), "Extra");
  for (auto _ : state) {
    sorter.AddPanel(extra.get());
    state.PauseTiming();
    // Removing the panel outside the timing brings the sorter back to 200, so every iteration
    // times the same insertion.
    sorter.RemovePanel(extra.get());
    state.ResumeTiming();
  }
}
BENCHMARK(AddWindowToTwoHundred)->Unit(benchmark::kMicrosecond);

class Consumer : public PelkFramework::IEventHandler {
 public:
  bool HandleMessage(const PelkFramework::GameEvent& evt) override {
    benchmark::DoNotOptimize(&evt);
    return true;
  }
  bool IsHasHandler(const PelkFramework::GameEvent&) const override { return true; }
};

void DispatchToTenHandlers(benchmark::State& state) {
  PelkFramework::GameEventMgr bus;
  // Sized in full before registration: growing the vector later would move the handlers and leave
  // the bus with stale addresses.
  std::vector<Consumer> handlers(10);
  for (Consumer& h : handlers) bus.RegisterHandler(PelkFramework::EventType::UIMsg, &h);
  // Built once outside the loop, so constructing its data is not part of the dispatch time.
  const PelkFramework::GameEvent evt{PelkFramework::EventType::UIMsg,
                                     PelkFramework::EventData{"OpenUIWithReturn", std::nullopt}};
  for (auto _ : state) bus.DispatchEvent(evt);
}
BENCHMARK(DispatchToTenHandlers);

}  // namespace
