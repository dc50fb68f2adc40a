#pragma once
// What the ad gate reads and updates in the player's progress, and the device facts it asks. Empty
// entries fall back to a player without purchases, sound on, online, and the engine's UTC clock;
// the start-up wires them to the player manager and the network clock.
#include <functional>
#include <utility>
#include <vector>

#include "engine/time/DateTime.h"

struct AdGateServices {
  std::function<bool()> GetIAPNoAd;       // forced ads bought off
  std::function<bool()> GetIAPNoAllAd;    // all ads bought off
  std::function<bool()> IsVolumePlay;     // the player's sound setting
  std::function<bool()> IsNotReachable;   // the device has no internet connection
  std::function<engine::DateTime()> Now;  // the network clock
  // The steps after an interstitial watched to the end, in this order.
  std::function<void()> UpdateAdjustWatchAd;
  std::function<void(engine::DateTime)> SetLastAdsTime;
  std::function<void()> CheckWatchAdAdjust;

  // Each entry by name, with whether it is connected.
  std::vector<std::pair<const char*, bool>> Hooks() const {
    return {{"GetIAPNoAd", bool(GetIAPNoAd)},
            {"GetIAPNoAllAd", bool(GetIAPNoAllAd)},
            {"IsVolumePlay", bool(IsVolumePlay)},
            {"IsNotReachable", bool(IsNotReachable)},
            {"Now", bool(Now)},
            {"UpdateAdjustWatchAd", bool(UpdateAdjustWatchAd)},
            {"SetLastAdsTime", bool(SetLastAdsTime)},
            {"CheckWatchAdAdjust", bool(CheckWatchAdAdjust)}};
  }
};
