// The canvas UI's hot paths: a raycast over 500 graphics (goal 0.1 ms), a layout rebuild of a 100-cell
// grid (0.2 ms) and one frame of 1,000 UI tweens (0.2 ms); none may allocate once warm.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "engine/animation/Tween.h"
#include "engine/animation/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Each benchmark builds its scene under a canvas made here, with children placed by makeRect, and
// runs the operation under test once before the allocation count is read. The loop then repeats
// only that operation, and the growth of the count divided by the iterations becomes a counter, so
// a path that allocates nothing reports 0. Reading the count before the warm-up call would charge
// first-use allocations to the measured iterations.
SceneObject* makeCanvas() {
  SceneObject* canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::Canvas>();
  canvas->addComponent<engine::CanvasScaler>();
  canvas->addComponent<engine::UiRaycaster>();
  return canvas;
}

SceneObject* makeRect(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
  SceneObject* o = SceneObject::create(name, &parent->transform(), true);
  o->rectTransform()->setSizeDelta(size);
  o->rectTransform()->setAnchoredPosition(at);
  return o;
}

// 50 panels of 10 images each, some panels under groups or masks, spread over a 1080 x 1920 canvas.
void RaycastOverFiveHundredGraphics(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  SceneObject* canvas = makeCanvas();
  for (int p = 0; p < 50; ++p) {
    // Ten columns 100 apart and five rows 320 apart: p = 0 lands at (-450, -800) and p = 49 at
    // (450, 480). Panels are 180 wide, so neighbours in a row overlap by 80, while rows keep a gap
    // of 20.
    Vector2 at(-450.f + 100.f * static_cast<float>(p % 10), -800.f + 320.f * static_cast<float>(p / 10));
    SceneObject* panel = makeRect("Panel", canvas, at, {180.f, 300.f});
    panel->addComponent<engine::Image>();
    if (p % 3 == 0) panel->addComponent<engine::CanvasGroup>();
    // Groups fall on 17 panels and masks on 10; panels 0, 15, 30 and 45 carry both.
    if (p % 5 == 0) panel->addComponent<engine::Mask>();
    // Nine items and the panel's own image make the ten graphics per panel. Item centres run from
    // -120 to 120 in steps of 30, so the 28-high items do not overlap and stay within the panel's
    // height of 300.
    for (int i = 0; i < 9; ++i)
      makeRect("Item", panel, {0.f, -120.f + 30.f * static_cast<float>(i)}, {160.f, 28.f})
          ->addComponent<engine::Image>();
  }
  harness.step();
  engine::UiSystem& ui = harness.engine().ui();
  std::vector<engine::RaycastResult> results;
  // Room for 64 hits is taken up front, so that growth of the list does not show up as an
  // allocation of the raycast.
  results.reserve(64);
  // Measured from the lower left of a 1080 x 1920 canvas, this is (50, 160) from the centre: panel
  // 35 (column 5, row 3) and its middle item, i = 4. The neighbouring panels' centres are 100
  // away, beyond their half width of 90.
  Vector2 point(590.f, 1120.f);   // over a panel and one of its items
  ui.raycastAll(point, results);  // builds the walk
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) {
    ui.raycastAll(point, results);
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["hits"] = static_cast<double>(results.size());
  state.counters["allocs_per_raycast"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(RaycastOverFiveHundredGraphics)->Unit(benchmark::kMicrosecond);

void RebuildHundredCellGrid(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  SceneObject* canvas = makeCanvas();
  SceneObject* grid = makeRect("Grid", canvas, {}, {1000.f, 1200.f});
  auto* layout = grid->addComponent<engine::GridLayout>();
  layout->setSpacing({10.f, 10.f});
  for (int i = 0; i < 100; ++i) makeRect("Cell", grid, {}, {1.f, 1.f})->addComponent<engine::Image>();
  harness.step();
  engine::RectTransform& root = *grid->rectTransform();
  // This unmeasured rebuild takes the first-use costs; the loop then forces the same rebuild on a
  // grid that nothing has changed in between.
  engine::LayoutRebuilder::forceRebuildLayoutImmediate(root);
  const std::uint64_t before = bench::allocationCount();
  for (auto _ : state) engine::LayoutRebuilder::forceRebuildLayoutImmediate(root);
  state.counters["allocs_per_rebuild"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(RebuildHundredCellGrid)->Unit(benchmark::kMicrosecond);

// Anchored positions, sizes, graphic fades and colours and group fades, 200 of each, looping.
void AdvanceThousandUiTweens(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  SceneObject* canvas = makeCanvas();
  for (int i = 0; i < 1000; ++i) {
    SceneObject* o = makeRect("Tweened", canvas, {}, {100.f, 100.f});
    auto* image = o->addComponent<engine::Image>();
    float d = 0.5f + static_cast<float>(i) * 0.001f;
    engine::Tween t;
    // The remainder deals the five kinds out evenly and interleaves them: i = 7 is an image fade
    // lasting 0.507 s.
    switch (i % 5) {
      case 0:
        t = engine::tween::anchorPos(*o->rectTransform(), {300.f, 200.f}, d);
        break;
      case 1:
        t = engine::tween::sizeDelta(*o->rectTransform(), {20.f, 40.f}, d);
        break;
      case 2:
        t = engine::tween::fade(*image, 0.f, d);
        break;
      case 3:
        t = engine::tween::color(*image, engine::Color::red(), d);
        break;
      default:
        // Only this case adds a group, so the other 800 objects carry just their image.
        t = engine::tween::fade(*o->addComponent<engine::CanvasGroup>(), 0.f, d);
        break;
    }
    // Set after the switch so that it covers all five kinds; endless loops keep all 1,000 tweens
    // running however many iterations the benchmark chooses.
    t.setLoops(-1, engine::LoopType::Yoyo);
  }
  engine::TweenManager& tweens = harness.engine().tweens();
  tweens.advance(1.f / 60.f, 1.f / 60.f);  // starts and captures
  const std::uint64_t before = bench::allocationCount();
  // Advancing the manager without a harness step leaves the canvas's layout and drawing out of the
  // time.
  for (auto _ : state) tweens.advance(1.f / 60.f, 1.f / 60.f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(AdvanceThousandUiTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
