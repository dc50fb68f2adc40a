#pragma once
// Deploys the player's special shots: answers the skill bar's use of a skill by placing that kind's
// objects around the map, each taken from the object-template pool and started. The objects act by
// themselves from then on; the controller keeps no list of them and owns no cooldown.
#include <memory>
#include <string>
#include <string_view>

#include "core/BaseEventArgs.h"
#include "core/MonoSingleton.h"
#include "data/tables/GameEnums.h"
#include "data/tables/SkillConfig.h"
#include "engine/math/Vector3.h"

class BaseSkillModel;

class SkillCtrl : public Foundation::MonoSingleton<SkillCtrl> {
 public:
  static constexpr float kShotRadius = 7.f;
  static constexpr float kOrbitRadius = 4.f;
  static constexpr float kBladeRadius = 14.f;
  static constexpr int kVolleyCount = 12;
  static constexpr int kStarCopies = 5;

  void Init() {}
  void Reset() {}

  // The handler of the skill bar's use event; the payload names the kind.
  void DeploySkill(BaseEventArgs& args);
  // One object of the template at templatePath, started at pos facing angle; null when none can be had.
  BaseSkillModel* CreateSkill(std::string_view templatePath, engine::Vector3 pos, float angle,
                              const std::shared_ptr<SkillConfig>& config);
  // The automatic mode: seven endless timers, one per early kind. Nothing in the game starts it.
  void DeploySkill();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  // Places one deployment of the kind; firstPos is the point drawn on the shot radius.
  void Deploy(SkillType kind, engine::Vector3 firstPos, float firstAngle, bool withVolleySound);
  void DeployOne(const std::string& path, engine::Vector3 pos, float angle,
                 const std::shared_ptr<SkillConfig>& row);
  void DeployVolley(const std::string& path, const std::shared_ptr<SkillConfig>& row, bool withSound);
  void DeployStarRing(const std::string& path, const std::shared_ptr<SkillConfig>& row);
  void DeployOnNewPoint(const std::string& path, float radius, const std::shared_ptr<SkillConfig>& row);
  void AutoDeploy(SkillType kind);
};
