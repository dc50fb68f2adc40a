#pragma once
// What screens tell the main page by event: which bottom tab to open, and whether the page's sliding
// elements leave or come back. Windows raise both, so the types live below the windows.
#include <string_view>
#include <utility>

#include "core/BaseEventArgs.h"
#include "engine/core/EnumNames.h"

enum class CurrentBtnType : int { None = 0, Battery = 1, Prop = 2, Shop = 3, Power = 4 };

template <>
struct engine::EnumNames<CurrentBtnType> {
  static constexpr std::pair<CurrentBtnType, std::string_view> entries[] = {
      {CurrentBtnType::None, "None"},
      {CurrentBtnType::Battery, "Battery"},
      {CurrentBtnType::Prop, "Prop"},
      {CurrentBtnType::Shop, "Shop"},
      {CurrentBtnType::Power, "Power"}};
};

// Event_MainPage_DownBtnClick: the tab to open (None folds the panels).
using MainPageDownBtnClickArgs = EventArgsOne<CurrentBtnType>;
// Event_MainPage_ItemAnimation: back (true brings the elements home), now (true jumps without a tween).
using MainPageItemAnimationArgs = EventArgsTwo<bool, bool>;
