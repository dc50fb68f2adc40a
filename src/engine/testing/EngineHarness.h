#pragma once
// Drives the engine alone, headless, on a simulated clock and a fresh data folder.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine::testing {

struct HarnessOptions {
  float dt = 1.f / 60.f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  uint64_t seed = 1;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  SystemLanguage language = SystemLanguage::English;
  UtcTime utcStart = std::chrono::sys_days(std::chrono::year(2024) / 1 / 1);
  std::string assetsRoot = "assets";
  bool loadBootScene = false;
};

class EngineHarness {
 public:
  explicit EngineHarness(HarnessOptions options = {});
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  Engine& engine() { return *engine_; }
  HarnessClockSource& clock() { return *clock_; }
  const std::string& dataPath() const { return dataPath_; }
  float dt() const { return options_.dt; }

  void step() { step(options_.dt); }
  void step(float dt);
  void steps(int count);
  // Steps at the harness dt until at least `seconds` of unscaled time has passed.
  void runFor(float seconds);
  // Steps until pred holds (checked after each frame); false when maxSeconds ran out first.
  bool runUntil(const std::function<bool()>& pred, float maxSeconds);
  // Device sleep: focus lost, paused, both clocks advance, then resumed and focused again.
  void suspend(float seconds);
  void setUtcNow(UtcTime now) { clock_->setUtcNow(now); }
  bool quitRequested() const { return engine_->quitRequested(); }

  // Every play, one-shot, stop, pause, mute and listener change so far, in order.
  const std::vector<AudioRecord>& audio() const { return engine_->audio().records(); }

  // Input at a screen point (pixels, origin bottom-left). Each call queues its event and steps one frame.
  void press(Vector2 screenPoint, int finger = 0);
  void moveTo(Vector2 screenPoint, int finger = 0);
  void release(Vector2 screenPoint, int finger = 0);
  // Down, a frame, up, a frame.
  void tapAt(Vector2 screenPoint, int finger = 0);
  // The back key: Escape down next frame, up the one after.
  void pressBack();
  // Any key, down then up over two frames.
  void key(KeyCode key);

 private:
  HarnessOptions options_;
  std::string dataPath_;
  std::shared_ptr<HarnessClockSource> clock_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
