#pragma once
// Turns the player's chosen skins (in the rival mode, the last configured ones) into cannon icons and
// into the template paths of shots and hit effects.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/MonoSingleton.h"
#include "data/tables/GameEnums.h"

namespace engine {
class Sprite;
}

class SkinCtrl : public Foundation::MonoSingleton<SkinCtrl> {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  SpritePtr GetBallIconByType(BallType ballType, bool isPlayer) const;
  SpritePtr GetBallEnergyIconByType(BallType ballType, bool isPlayer) const;
  std::string GetBallBulletPrefabName(BallType ballType, bool& isDefault) const;
  std::string GetAutoBallPrefabName(bool& isDefault) const;
  std::string GetBallBulletBoomEffectName(BallType ballType, std::string_view defultName) const;
  std::string GetAutoBallBoomEffectName(std::string_view defultName) const;
  std::string GetStarBoomExName() const;

 private:
  // The skin the icons show: the player's choice, or the last configured one; none when there is none.
  static std::optional<int> IconSkin(BallType ballType, bool isPlayer);
  // The skin shots and hits use: 0 when the kind has none.
  static int ShotSkin(BallType ballType);
  static int AutoBallSkin();
};
