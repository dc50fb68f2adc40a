#pragma once
// The marketing milestones that the attribution table lists. The player manager reports them (through its
// reportAttribution service); the platform's attribution table maps them to tokens.
#include <string_view>
#include <utility>

#include "engine/core/EnumNames.h"

enum class AdjustContentType : int {
  None = 0,
  SecondDayLogin = 1,
  PassLevel = 2,
  FirstDayWatchAd = 3,
  SecondDayWatchAd = 4,
  ThirdDayLogin = 5,
  SeventhDayLogin = 6,
  FirstDayGameTime = 7,
  SecondDayGameTime = 8,
};

template <>
struct engine::EnumNames<AdjustContentType> {
  static constexpr std::pair<AdjustContentType, std::string_view> entries[] = {
      {AdjustContentType::None, "None"},
      {AdjustContentType::SecondDayLogin, "SecondDayLogin"},
      {AdjustContentType::PassLevel, "PassLevel"},
      {AdjustContentType::FirstDayWatchAd, "FirstDayWatchAd"},
      {AdjustContentType::SecondDayWatchAd, "SecondDayWatchAd"},
      {AdjustContentType::ThirdDayLogin, "ThirdDayLogin"},
      {AdjustContentType::SeventhDayLogin, "SeventhDayLogin"},
      {AdjustContentType::FirstDayGameTime, "FirstDayGameTime"},
      {AdjustContentType::SecondDayGameTime, "SecondDayGameTime"},
  };
};
