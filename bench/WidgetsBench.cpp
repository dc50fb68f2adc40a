// The widgets' moving frames: a UI event raised to its listeners, a recycling list flung through 10,000
// items (goal 20 µs per frame) and 20 coin bursts of 10 coins in flight (0.2 ms per frame); none may
// allocate per frame once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRaycaster.h"
#include "ui/PelkFramework/CollectionEffectSystem.h"
#include "ui/ScrollRectEx.h"
#include "ui/ScrollRectItem.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

engine::testing::HarnessOptions shippedAssets() {
  engine::testing::HarnessOptions options;
  options.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
  return options;
}

SceneObject* makeCanvas() {
  SceneObject* canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::Canvas>();
  canvas->addComponent<engine::CanvasScaler>();
  canvas->addComponent<engine::UiRaycaster>();
  return canvas;
}

SceneObject* makeRect(const char* name, SceneObject* parent, Vector2 size) {
  SceneObject* o = SceneObject::create(name, &parent->transform(), true);
  o->rectTransform()->setSizeDelta(size);
  return o;
}

// What a moving scroll view does every frame: one value change to the list that follows it.
void RaiseUiEventToThreeListeners(benchmark::State& state) {
  engine::UiEvent<Vector2> event;
  float sum = 0.f;
  for (int i = 0; i < 3; ++i) event.addListener([&sum](Vector2 v) { sum += v.y; });
  event.invoke(Vector2(0.f, 1.f));
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    event.invoke(Vector2(0.f, 0.5f));
    benchmark::DoNotOptimize(sum);
  }
  state.counters["allocs_per_raise"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(RaiseUiEventToThreeListeners);

// A 1000 x 520 list of six 100-high rows over 10,000 items, coasting at 6,000 units/s (about a row per
// frame) with no deceleration, turned round at either end; one iteration is one engine frame.
void FlingThroughTenThousandItems(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  RegisterGameComponents();
  SceneObject* canvas = makeCanvas();
  SceneObject* listObject = makeRect("List", canvas, {1000.f, 520.f});
  listObject->addComponent<engine::Image>();
  auto* scroll = listObject->addComponent<engine::ScrollView>();
  SceneObject* viewport = makeRect("Viewport", listObject, {0.f, 0.f});
  viewport->rectTransform()->setAnchorMin({0.f, 0.f});
  viewport->rectTransform()->setAnchorMax({1.f, 1.f});
  viewport->addComponent<engine::RectClip>();
  SceneObject* content = makeRect("Content", viewport, {0.f, 100.f});
  content->rectTransform()->setAnchorMin({0.f, 1.f});
  content->rectTransform()->setAnchorMax({1.f, 1.f});
  content->rectTransform()->setPivot({0.f, 1.f});
  SceneObject* row = makeRect("Row", content, {1000.f, 100.f});
  row->rectTransform()->setAnchorMin({0.f, 1.f});
  row->rectTransform()->setAnchorMax({0.f, 1.f});
  row->rectTransform()->setPivot({0.f, 1.f});
  row->addComponent<engine::Image>();
  row->addComponent<ScrollRectItem>();
  scroll->setContent(content->rectTransform());
  scroll->setViewport(viewport->rectTransform());
  scroll->setHorizontal(false);
  scroll->setDecelerationRate(1.f);
  auto* list = listObject->addComponent<ScrollRectEx>();
  list->_content = engine::Handle<engine::RectTransform>(content->rectTransform());
  list->_scrollRect = engine::Handle<engine::ScrollView>(scroll);
  list->cellWidth = 1000;
  harness.step();
  list->UpdateContne(10000);
  float speed = 6000.f;
  scroll->setVelocity({0.f, speed});
  harness.steps(120);  // warm: rows made, the content grown for a while
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    const int index = list->Index();
    if ((speed > 0.f && index >= 10000 - 12) || (speed < 0.f && index <= 6)) speed = -speed;
    if (scroll->velocity().y != speed) scroll->setVelocity({0.f, speed});
    harness.step();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["first_index"] = static_cast<double>(list->Index());
}
BENCHMARK(FlingThroughTenThousandItems)->Unit(benchmark::kMicrosecond);

// 20 coin bursts of 10 coins each from the pool, flying to a counter; one iteration is one engine frame.
// Bursts that have landed are played again outside the timing (a play sets up its timers and tweens).
void TwentyCoinBursts(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness(shippedAssets());
  RegisterGameComponents();
  SceneObject* canvas = makeCanvas();
  SceneObject* counter = makeRect("Counter", canvas, {100.f, 100.f});
  counter->rectTransform()->setAnchoredPosition({300.f, 800.f});
  std::vector<PelkFramework::CollectionEffectSystem*> bursts;
  for (int i = 0; i < 20; ++i) {
    SceneObject* o = engine::TemplatePool::shared().spawn("Prefabs/Effect/FX_Coins", &canvas->transform());
    auto* fx = o ? o->getComponent<PelkFramework::CollectionEffectSystem>() : nullptr;
    if (!fx) {
      state.SkipWithError("no coin burst template");
      return;
    }
    fx->SetParticlesCount(10);
    fx->SetDestination(counter->rectTransform());
    bursts.push_back(fx);
  }
  harness.step();
  std::vector<int> landed(bursts.size(), 1);
  auto playLanded = [&] {
    for (size_t i = 0; i < bursts.size(); ++i) {
      if (!landed[i]) continue;
      landed[i] = 0;
      SceneObject* o = &bursts[i]->sceneObject();
      if (engine::TemplatePool::shared().isFree(o)) {
        o = engine::TemplatePool::shared().spawn("Prefabs/Effect/FX_Coins", &canvas->transform());
        bursts[i] = o->getComponent<PelkFramework::CollectionEffectSystem>();
        bursts[i]->SetParticlesCount(10);
        bursts[i]->SetDestination(counter->rectTransform());
      }
      int* flag = &landed[i];
      float x = -3.f + 0.3f * static_cast<float>(i);
      bursts[i]->Play(
          &canvas->transform(), engine::Vector3(x, -3.f, 0.f), [flag] { *flag = 1; }, false);
    }
  };
  auto anyLanded = [&] {
    for (int l : landed)
      if (l != 0) return true;
    return false;
  };
  // Warm: a few whole plays, so the pools of timers, tweens and their lists reach their working size.
  for (int i = 0; i < 300; ++i) {
    if (anyLanded()) playLanded();
    harness.step();
  }
  std::uint64_t outside = 0;
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    if (anyLanded()) {
      state.PauseTiming();
      const std::uint64_t at = bench::allocationCount();
      playLanded();
      outside += bench::allocationCount() - at;
      state.ResumeTiming();
    }
    harness.step();
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before - outside) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(TwentyCoinBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
