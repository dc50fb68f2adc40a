#pragma once
// Object template paths; the object-template pool uses them as keys. Shots of skinned cannons are built
// by the skin controller as "Prefabs/Basics/<kind>" or "Prefabs/Basics/<kind>_<skin>".
#include <string_view>

struct PrefabName {
  static constexpr std::string_view ballDeck = "Prefabs/balldeck";
  static constexpr std::string_view general = "Prefabs/Basics/general";
  static constexpr std::string_view shot = "Prefabs/Basics/shot";
  static constexpr std::string_view laser = "Prefabs/Basics/laser";
  static constexpr std::string_view flame = "Prefabs/Basics/flame";
  static constexpr std::string_view energy = "Prefabs/Basics/energy";
  static constexpr std::string_view rocket = "Prefabs/Basics/rocket";
  static constexpr std::string_view ice = "Prefabs/Basics/ice";
  static constexpr std::string_view light = "Prefabs/Basics/light";
  static constexpr std::string_view mulmate = "Prefabs/Props/mulmate";
  static constexpr std::string_view autoBall = "Prefabs/Basics/auto";  // `auto` is a C++ keyword
  static constexpr std::string_view magnetic = "Prefabs/Basics/magnetic";
  static constexpr std::string_view magneticBall = "Prefabs/Basics/magneticBall";
  static constexpr std::string_view UITips = "Prefabs/UI/Tips/UITips";
  static constexpr std::string_view UIDescTips = "Prefabs/UI/Tips/UIDescTips";
  static constexpr std::string_view skinItem = "Prefabs/UI/SkinWindow/skinItem";
  static constexpr std::string_view item_title3to1 = "Prefabs/UI/SkinWindow/item_title3to1";
};
