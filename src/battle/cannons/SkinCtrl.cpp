/*
 * Resolves a skin number first and then builds an icon or a template name from it. Icons choose
 * between player and rival by the caller's isPlayer flag, while shots and hit effects choose by
 * the game mode. For shots and effects, number 0 means the default look and gives the name without
 * a suffix. The class keeps no state: each call reads the player and the tables afresh.
 */
#include "battle/cannons/SkinCtrl.h"

#include <fmt/format.h>

#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/BallMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/PrefabName.h"
#include "data/tables/SkinConfigMgr.h"

namespace {

// The last entry in table order stands for the rival's skin; a kind without entries has none.
std::optional<int> LastConfiguredSkin(BallType ballType) {
  const auto* skins = SkinConfigMgr::Instance()->BallSkinConfigs().Find(ballType);
  if (!skins || skins->Entries().empty()) return std::nullopt;
  return skins->Entries().back().first;
}

// Empty both when no player is loaded and when the player has no skin entry for this kind.
std::optional<int> PlayerSkin(BallType ballType) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return std::nullopt;
  if (const int* id = players->CurBallSkinId().tryGet(ballType)) return *id;
  return std::nullopt;
}

bool RivalMode() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->m_gameModel == GameModel::rank;
}

}  // namespace

std::optional<int> SkinCtrl::IconSkin(BallType ballType, bool isPlayer) {
  return isPlayer ? PlayerSkin(ballType) : LastConfiguredSkin(ballType);
}

int SkinCtrl::ShotSkin(BallType ballType) {
  // An empty result becomes 0 here, so callers see one value for both "no skin" and "default
  // skin".
  return (RivalMode() ? LastConfiguredSkin(ballType) : PlayerSkin(ballType)).value_or(0);
}

int SkinCtrl::AutoBallSkin() {
  if (RivalMode()) {
    const auto& skins = SkinConfigMgr::Instance()->AutoBallSkinConfigs().Entries();
    return skins.empty() ? 0 : skins.back().first;
  }
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->CurAutoBallSkinId() : 0;
}

SkinCtrl::SpritePtr SkinCtrl::GetBallIconByType(BallType ballType, bool isPlayer) const {
  // Only skin 1 has an icon of its own here; an empty result or another number falls through to
  // the icon of the level 1 cannon. If skin 1 is chosen but its record is missing, the result is
  // null, not the plain icon.
  if (IconSkin(ballType, isPlayer) == 1) {
    auto skin = SkinConfigMgr::Instance()->GetBallSkinConfigByTypeId(ballType, 1);
    return skin ? AssetHelper::GetSkinIconByIcon(skin->icon) : nullptr;
  }
  auto ball = BallMgr::Instance()->GetBallByLv(ballType, 1);
  return ball ? AssetHelper::GetBatteryPic(ball->icon) : nullptr;
}

SkinCtrl::SpritePtr SkinCtrl::GetBallEnergyIconByType(BallType ballType, bool isPlayer) const {
  // Null is an ordinary answer here: a kind not showing skin 1 has no energy icon.
  if (IconSkin(ballType, isPlayer) != 1) return nullptr;
  auto skin = SkinConfigMgr::Instance()->GetBallSkinConfigByTypeId(ballType, 1);
  return skin ? AssetHelper::GetSkinIconByIcon(skin->icon_energy) : nullptr;
}

std::string SkinCtrl::GetBallBulletPrefabName(BallType ballType, bool& isDefault) const {
  const int skin = ShotSkin(ballType);
  isDefault = skin == 0;
  const auto name = EnumName(ballType);
  // A value without an enum name falls back to its number. With the name "laser", skin 0 gives
  // "Prefabs/Basics/laser" and skin 2 gives "Prefabs/Basics/laser_2".
  const std::string kind = name ? std::string(*name) : std::to_string(static_cast<int>(ballType));
  return isDefault ? fmt::format("Prefabs/Basics/{}", kind) : fmt::format("Prefabs/Basics/{}_{}", kind, skin);
}

std::string SkinCtrl::GetAutoBallPrefabName(bool& isDefault) const {
  const int skin = AutoBallSkin();
  isDefault = skin == 0;
  return isDefault ? std::string(PrefabName::autoBall) : fmt::format("{}_{}", PrefabName::autoBall, skin);
}

std::string SkinCtrl::GetBallBulletBoomEffectName(BallType ballType, std::string_view defultName) const {
  const int skin = ShotSkin(ballType);
  // The suffix is added to whatever name the caller passes, so "boom" with skin 2 becomes
  // "boom_2".
  return skin == 0 ? std::string(defultName) : fmt::format("{}_{}", defultName, skin);
}

std::string SkinCtrl::GetAutoBallBoomEffectName(std::string_view defultName) const {
  const int skin = AutoBallSkin();
  return skin == 0 ? std::string(defultName) : fmt::format("{}_{}", defultName, skin);
}

std::string SkinCtrl::GetStarBoomExName() const {
  PlayerMgr* players = PlayerMgr::Instance();
  const bool uiSkin1 = players && players->GetPlayer() && players->CurUISkinId() == 1;
  const auto& guideDone = BattleServices::Instance()->isGuideComplete;
  // The second effect needs UI skin 1 and the finished guide step; while no guide check is set,
  // the first is used.
  if (uiSkin1 && guideDone && guideDone(GuideType::UnlockBattery_103))
    return std::string(FxPrefabPath::fx_starBoom_spine_2);
  return std::string(FxPrefabPath::fx_starBoom_spine_1);
}
