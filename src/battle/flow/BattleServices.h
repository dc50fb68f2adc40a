#pragma once
// What the battle asks of parts that live above it (screens, the guide) or that come with the cannons,
// skills, satellites and boss skills. The app wires each step; an empty step is skipped, so the level
// road runs before those parts exist, and tests can watch or replace any of them.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/GameOverData.h"
#include "core/Singleton.h"
#include "data/tables/GameEnums.h"
#include "data/tables/Map.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

class BattleServices : public Foundation::Singleton<BattleServices> {
 public:
  // Screens of the level-end road, opened by their path-table keys. The level-end window runs the
  // continuation once it is done with its advertisement.
  std::function<void(std::function<void()> continuation)> openLevelEndWindow;
  std::function<void(std::shared_ptr<GameOverData> result)> openGameResultWindow;
  std::function<void()> openLoadingWindow;
  std::function<void()> openGoodReputationWindow;
  // Closes the main shop popup when it is open, then opens the small remove-ads one.
  std::function<void()> openRemoveAdsPopup;

  // The guide's record of finished steps.
  std::function<bool(GuideType step)> isGuideComplete;

  // Battle parts of other controllers.
  std::function<void()> initSkills;               // the skill bar's deployments start afresh
  std::function<void(int count)> initSatellites;  // one satellite per completed pass
  std::function<void(engine::SceneObject& deck, const std::string& unlockBall)> initDeck;
  std::function<void(const std::shared_ptr<Map>& map)> initBossSkills;
  std::function<bool()> hasRecoverSkill;  // a boss of this level restores erased pixels
  std::function<void(engine::SceneObject& map)> collectBossParts;
  std::function<bool(engine::Vector3 point)> bossPartAt;  // a collected boss part answers a hit there
  std::function<float()> deckCutCd;   // the speed prop's share cut from the cannons' cooldown, 0 to 1
  std::function<float()> skillCutCd;  // the skill-cooldown prop's share cut from the skill bar's, 0 to 1

  // The main page's UI effects: the unlocked cannon's show and its icon's flight to the ring.
  std::function<void(std::string_view path, std::vector<std::any> args)> playUIFx;
  std::function<void(std::string_view path, std::vector<std::any> args)> playUnlockBallAnim;
};
