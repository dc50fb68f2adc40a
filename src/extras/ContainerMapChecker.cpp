/*
 * Throttles the container check by comparing real time against the stamp that start sets and each
 * check renews.
 */
#include "extras/ContainerMapChecker.h"

#include "engine/time/Time.h"
#include "extras/AssetTrackMgr.h"

namespace PelkFramework::Foundation {

void ContainerMapChecker::start() {
  lastCheckTime = engine::Time::realtimeAsDouble();
}

void ContainerMapChecker::update() {
  const double now = engine::Time::realtimeAsDouble();
  const double elapsed = now - lastCheckTime;
  if (elapsed <= static_cast<double>(CHECK_INTERVAL)) return;
  // Hands over the time really elapsed, such as 1.3 seconds, not the nominal interval.
  if (assetTrackMgr) assetTrackMgr->CheckContainers(static_cast<float>(elapsed));
  lastCheckTime = now;
}

}  // namespace PelkFramework::Foundation
