// One frame of the level-4 boss battle (shield, slow zone) through the SDL window backend, on SDL's
// dummy video driver unless SDL_VIDEODRIVER names another: the software renderer's 1080 x 1920 frame
// (all cores), its upload into the window's streaming texture, and the scale to the window with the
// present. The game steps between frames outside the timing; the 60 frames a second pacing is left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "ShippedBattle.h"
#include "engine/backend/SdlBackend.h"
#include "engine/render/SoftwareRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void WindowFrameOfTheLevel4Boss(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  bench::ShippedBattle battle(4);
  engine::Engine& engine = battle.harness->engine();
  std::string error;
  std::unique_ptr<engine::SdlBackend> window = engine::SdlBackend::open(engine, "bench", error);
  if (!window) {
    state.SkipWithError(("no SDL window: " + error).c_str());
    return;
  }
  engine::render::SoftwareRenderer renderer;
  engine::render::Frame frame;
  renderer.render(engine.sceneTree(), frame);  // glyphs cached, frame and texture made
  window->upload(frame);
  window->show();
  double draw = 0, upload = 0, present = 0;
  for (auto _ : state) {
    battle.harness->step(1.f / 60.f);
    window->pump();
    Clock::time_point start = Clock::now();
    renderer.render(engine.sceneTree(), frame);
    const double drawn = SecondsSince(start);
    start = Clock::now();
    window->upload(frame);
    const double uploaded = SecondsSince(start);
    start = Clock::now();
    window->show();
    const double shown = SecondsSince(start);
    draw += drawn, upload += uploaded, present += shown;
    state.SetIterationTime(drawn + uploaded + shown);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["draw_ms"] = draw * 1e3 / frames;
  state.counters["upload_ms"] = upload * 1e3 / frames;
  state.counters["present_ms"] = present * 1e3 / frames;
  const engine::render::Frame shown = window->readPixels();
  state.counters["window_w"] = shown.width;
  state.counters["window_h"] = shown.height;
}
BENCHMARK(WindowFrameOfTheLevel4Boss)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
