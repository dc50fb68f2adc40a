#pragma once
// The sprite folders that table rows name sprites in. The sprite loaders build their asset paths here
// and log "====sprite==null== <name>" on a miss.
#include <fmt/format.h>
#include <string>
#include <string_view>

struct SpritePaths {
  static std::string SkinIcon(std::string_view icon) { return "Textures/SkinWindow/" + std::string(icon); }
  static std::string ActivityItemBg(std::string_view icon) {
    return "Textures/ActivityItemBg/" + std::string(icon);
  }
  static std::string TaskRewardTypeIcon(std::string_view name) {
    return "Textures/TaskReward/" + std::string(name);
  }
  static std::string PowerPic(std::string_view name) { return "Textures/Power/" + std::string(name); }
  static std::string BatteryPic(std::string_view name) { return "Textures/Decks/" + std::string(name); }
  static std::string CoinTypePic(std::string_view name) { return "Textures/coins/" + std::string(name); }
  static std::string SkillIcon(std::string_view name) { return "Textures/skillIcon/" + std::string(name); }
  static std::string PropIcon(std::string_view name) { return "Textures/propIcon/" + std::string(name); }
  static std::string ShopIcon(std::string_view name) { return "Textures/shopIcon/" + std::string(name); }
  static std::string MinCiMedalName(int minci) { return fmt::format("minCimedal{}", minci); }
  static std::string MinCiMedalPic(int minci) { return "Textures/minCimedals/" + MinCiMedalName(minci); }
  static std::string CountryName(int country) { return fmt::format("country{}", country); }
  static std::string CountryPic(int country) { return "Textures/country/" + CountryName(country); }
  // The text logged when a sprite is missing.
  static std::string MissLog(std::string_view name) { return "====sprite==null== " + std::string(name); }
};
