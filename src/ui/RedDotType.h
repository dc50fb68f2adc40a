/*
 * Numbers the badge types and pairs each number with its name as text.
 */
#pragma once
// The kinds of red badge; each has one condition in the registry.
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

// The registry uses these numbers as array slots and stops at Build, so a type added after it also
// needs the registry's last-type constant moved.
enum class RedDotType : int {
  None = 0,
  TaskDaily = 1,
  TaskAchievement = 2,
  Battery = 3,
  BatteryUnlock = 4,
  PowerUp = 5,
  PropShop = 6,
  Shop = 7,
  Activity = 8,
  Build = 9,
};

// The pairs are kept by hand: a new enumerator needs its entry here.
template <>
struct engine::EnumNames<RedDotType> {
  static constexpr std::pair<RedDotType, std::string_view> entries[] = {
      {RedDotType::None, "None"},
      {RedDotType::TaskDaily, "TaskDaily"},
      {RedDotType::TaskAchievement, "TaskAchievement"},
      {RedDotType::Battery, "Battery"},
      {RedDotType::BatteryUnlock, "BatteryUnlock"},
      {RedDotType::PowerUp, "PowerUp"},
      {RedDotType::PropShop, "PropShop"},
      {RedDotType::Shop, "Shop"},
      {RedDotType::Activity, "Activity"},
      {RedDotType::Build, "Build"},
  };
};
