#pragma once
// What screens tell the main page by event: which bottom tab to open, and whether the page's sliding
// elements leave or come back. Windows raise both, so the types live below the windows.
#include <string_view>
#include <utility>

#include "core/BaseEventArgs.h"
#include "data/tables/GameEnums.h"
#include "engine/core/EnumNames.h"

namespace engine {
class Transform;
}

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
// Event_Guide_ClickSkill, Event_Guide_UpBattery, Event_Guide_UnLockBattery, Event_Guide_UpPower: the guide
// step whose element should point back, by raising Event_Guide_MainPageClickGuide.
using GuideStepArgs = EventArgsOne<GuideType>;
// Event_Guide_MainPageClickGuide: the step and the element the finger should point at.
using GuideClickArgs = EventArgsTwo<GuideType, engine::Transform*>;
