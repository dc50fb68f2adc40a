/*
 * Gives each effect template a compile-time name, so that callers pass a constant instead of
 * retyping a path. The values are views of string literals, which live for the whole run, so they
 * can be kept without copying the text.
 */
#pragma once
// Effect template paths. Several paths differ from their field names ("fx_boom_stone", "_Bg", "FX_"):
// the paths are what the asset set uses.
#include <string_view>

struct FxPrefabPath {
  static constexpr std::string_view fx_rewardEffect = "Prefabs/Effect/fx_rewardEffect";
  static constexpr std::string_view fx_boom = "Prefabs/Effect/fx_boom";
  static constexpr std::string_view fx_boom_mulmate = "Prefabs/Effect/fx_boom_mulmate";
  static constexpr std::string_view fx_boom_volcano = "Prefabs/Effect/fx_boom_volcano";
  static constexpr std::string_view fx_generalboom = "Prefabs/Effect/fx_generalboom";
  // The words are swapped between the field and the asset, so a path put together from the field
  // name would miss it.
  static constexpr std::string_view fx_stoneboom = "Prefabs/Effect/fx_boom_stone";
  static constexpr std::string_view fx_starBoom = "Prefabs/Effect/fx_starBoom";
  static constexpr std::string_view fx_starBoom_spine_1 = "Prefabs/Effect/fx_starBoom_spine_1";
  static constexpr std::string_view fx_starBoom_spine_2 = "Prefabs/Effect/fx_starBoom_spine_2";
  // Letter case is part of the path: this asset begins with FX_, others with fx_ or Fx_, and a
  // case-sensitive lookup tells them apart.
  static constexpr std::string_view fx_Coins = "Prefabs/Effect/FX_Coins";
  static constexpr std::string_view fx_upgrade = "Prefabs/Effect/fx_upgrade";
  static constexpr std::string_view fx_NotEnoughDiamond = "Prefabs/Effect/FX_NotEnoughDiamond";
  // The asset has a _Bg ending that the field leaves out, as with fx_UI_ClickMap and
  // fx_UI_UnlockBatteryTip.
  static constexpr std::string_view fx_UI_AimAt = "Prefabs/Effect/Fx_UI_AimAt_Bg";
  static constexpr std::string_view fx_UI_ClickMap = "Prefabs/Effect/Fx_UI_ClickMap_Bg";
  // Here the ending is in the field name too; this and fx_UI_ClickMap lead to two different
  // assets.
  static constexpr std::string_view fx_UI_ClickMap_NoBg = "Prefabs/Effect/Fx_UI_ClickMap_NoBg";
  static constexpr std::string_view fx_UI_UnlockBatteryTip = "Prefabs/Effect/Fx_UI_UnlockBatteryTip_Bg";
  static constexpr std::string_view fx_feiTitleUnlockPrize = "Prefabs/Effect/fx_feiTitleUnlockPrize";
  static constexpr std::string_view fxUI_TouchAim = "Prefabs/Effect/FxUI_TouchAim";
  // The field joins fxUI_ but the asset is written Fx_UI_, unlike fxUI_TouchAim, whose asset keeps
  // the joined form.
  static constexpr std::string_view fxUI_Deck = "Prefabs/Effect/Fx_UI_Deck";
  static constexpr std::string_view fxUI_BallUnlock = "Prefabs/Effect/fx_UI_BallUnlock";
  static constexpr std::string_view fx_spine_upBattery = "Prefabs/Effect/fx_spine_upBattery";
  static constexpr std::string_view fx_spine_upBattery_xia = "Prefabs/Effect/fx_spine_upBattery_xia";
  static constexpr std::string_view fx_spine_bossCome = "Prefabs/Effect/fx_spine_bossCome";
  static constexpr std::string_view fx_Boss_Recover = "Prefabs/Effect/fx_Boss_Recover";
  static constexpr std::string_view fx_UI_UnlockSkill = "Prefabs/Effect/Fx_UI_UnlockSkill";
  static constexpr std::string_view fx_UI_GainTaskReward = "Prefabs/Effect/Fx_UI_GainTaskReward";
  static constexpr std::string_view fx_Box = "Prefabs/Effect/FX_Box";
};
