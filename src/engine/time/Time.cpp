/*
 * Answers frame-time queries from the current engine's TimeState. With no engine the reads fall
 * back to neutral values: zero times, a scale of 1 and a fixed step of 0.02. Realtime bypasses the
 * frame state and reads the engine's clock less its origin, and setTimeScale is the one call that
 * changes anything.
 */
#include "engine/time/Time.h"

#include <cmath>

#include "engine/app/Engine.h"

namespace engine {

namespace {
const TimeState* state() {
  Engine* e = Engine::current();
  return e ? &e->timeState() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  return state() ? state()->deltaTime : 0.f;
}
float Time::unscaledDeltaTime() {
  return state() ? state()->unscaledDeltaTime : 0.f;
}
float Time::fixedDeltaTime() {
  return state() ? state()->fixedDeltaTime : 0.02f;
}
float Time::timeScale() {
  return state() ? state()->timeScale : 1.f;
}
float Time::time() {
  return static_cast<float>(timeAsDouble());
}
float Time::unscaledTime() {
  return static_cast<float>(unscaledTimeAsDouble());
}
float Time::fixedTime() {
  return state() ? static_cast<float>(state()->fixedTime) : 0.f;
}
double Time::timeAsDouble() {
  return state() ? state()->time : 0.0;
}
double Time::unscaledTimeAsDouble() {
  return state() ? state()->unscaledTime : 0.0;
}
int Time::frameCount() {
  return state() ? static_cast<int>(state()->frameCount) : 0;
}
bool Time::inFixedStep() {
  return state() && state()->inFixedStep;
}

void Time::setTimeScale(float scale, std::source_location caller) {
  Engine* e = Engine::current();
  if (!e) return;
  TimeState& s = e->timeState();
  // NaN needs its own test because NaN < 0 is false; both NaN and -0.5 become 0.
  float clamped = std::isnan(scale) || scale < 0.f ? 0.f : scale;
  // Logged before timeScale is overwritten, so the entry still holds the old value. Writing an
  // unchanged scale is logged too.
  s.scaleWrites.push_back(
      {s.timeScale, clamped, caller.file_name(), static_cast<int>(caller.line()), s.frameCount});
  s.timeScale = clamped;
}

std::vector<TimeScaleWrite> Time::timeScaleWrites() {
  return state() ? state()->scaleWrites : std::vector<TimeScaleWrite>{};
}

double Time::realtimeAsDouble() {
  Engine* e = Engine::current();
  return e ? e->clock().realtimeSeconds() - e->realtimeOrigin_ : 0.0;
}

float Time::realtimeSinceStartup() {
  return static_cast<float>(realtimeAsDouble());
}

}  // namespace engine
