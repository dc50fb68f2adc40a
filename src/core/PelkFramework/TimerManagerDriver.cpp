#include "core/PelkFramework/TimerManagerDriver.h"

#include <cstdint>

#include "core/PelkFramework/TimerManager.h"
#include "engine/core/StaticReset.h"
#include "engine/time/Time.h"

namespace PelkFramework {

namespace {

// Two copies of the game timer would carry two drivers; the service still steps once per frame.
int& lastDrivenFrame() {
  static int frame = -1;
  static const bool registered = (engine::StaticReset::add(&frame, [] { frame = -1; }), true);
  (void)registered;
  return frame;
}

}  // namespace

void TimerManagerDriver::update() {
  const int frame = engine::Time::frameCount();
  if (lastDrivenFrame() == frame) return;
  lastDrivenFrame() = frame;
  TimerManager::Instance()->Update(engine::Time::deltaTime());
}

}  // namespace PelkFramework
