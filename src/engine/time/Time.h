#pragma once
// Frame time. Deltas use the time scale sampled at frame begin; accumulators are double inside.
#include <cstdint>
#include <source_location>
#include <string>
#include <vector>

namespace engine {

struct TimeScaleWrite {
  float oldValue = 0.f;
  float newValue = 0.f;
  std::string file;
  int line = 0;
  int64_t frame = 0;
};

struct TimeState {
  int64_t frameCount = 0;
  int phase = 0;
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;   // as last written
  float frameScale = 1.f;  // as sampled at frame begin
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  int64_t fixedSteps = 0;
  bool inFixedStep = false;
  std::vector<TimeScaleWrite> scaleWrites;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  // Negative (and NaN) scales clamp to 0; every write is recorded with its caller.
  static void setTimeScale(float scale, std::source_location caller = std::source_location::current());
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  // Keeps counting through pause and device sleep; safe from any thread.
  static float realtimeSinceStartup();
  static double realtimeAsDouble();
  static int frameCount();
  static bool inFixedStep();
  static std::vector<TimeScaleWrite> timeScaleWrites();
};

}  // namespace engine
