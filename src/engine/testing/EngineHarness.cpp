#include "engine/testing/EngineHarness.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/StaticReset.h"

namespace engine::testing {

namespace {
std::string makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("harness: cannot create a temporary data folder");
  return pattern;
}
}  // namespace

EngineHarness::EngineHarness(HarnessOptions options) : options_(std::move(options)) {
  StaticReset::runAll();
  dataPath_ = makeTempFolder();
  clock_ = std::make_shared<HarnessClockSource>(options_.utcStart);
  EngineConfig config;
  config.assetsRoot = options_.assetsRoot;
  config.dataRoot = dataPath_;
  config.screenWidth = options_.screenWidth;
  config.screenHeight = options_.screenHeight;
  config.platform = options_.platform;
  config.language = options_.language;
  config.clock = clock_;
  config.randomSeed = options_.seed;
  config.loadBootScene = options_.loadBootScene;
  engine_ = std::make_unique<Engine>(std::move(config));
}

EngineHarness::~EngineHarness() {
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataPath_, ignored);
}

void EngineHarness::step(float dt) {
  engine_->step(dt);
}

void EngineHarness::steps(int count) {
  for (int i = 0; i < count; ++i) step();
}

void EngineHarness::runFor(float seconds) {
  double end = engine_->timeState().unscaledTime + static_cast<double>(seconds) - 1e-9;
  while (engine_->timeState().unscaledTime < end && !engine_->finished()) step();
}

bool EngineHarness::runUntil(const std::function<bool()>& pred, float maxSeconds) {
  double end = engine_->timeState().unscaledTime + static_cast<double>(maxSeconds) - 1e-9;
  while (!pred()) {
    if (engine_->timeState().unscaledTime >= end || engine_->finished()) return false;
    step();
  }
  return true;
}

void EngineHarness::suspend(float seconds) {
  engine_->setFocus(false);
  engine_->setPaused(true);
  clock_->suspend(seconds);
  engine_->setPaused(false);
  engine_->setFocus(true);
}

void EngineHarness::press(Vector2 screenPoint, int finger) {
  engine_->input().queue().touchDown(finger, screenPoint);
  step();
}

void EngineHarness::moveTo(Vector2 screenPoint, int finger) {
  engine_->input().queue().touchMove(finger, screenPoint);
  step();
}

void EngineHarness::release(Vector2 screenPoint, int finger) {
  engine_->input().queue().touchUp(finger, screenPoint);
  step();
}

void EngineHarness::tapAt(Vector2 screenPoint, int finger) {
  press(screenPoint, finger);
  release(screenPoint, finger);
}

void EngineHarness::pressBack() {
  key(KeyCode::Escape);
}

void EngineHarness::key(KeyCode key) {
  engine_->input().queue().keyDown(key);
  step();
  engine_->input().queue().keyUp(key);
  step();
}

}  // namespace engine::testing
