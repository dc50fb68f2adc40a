#pragma once
// Builds a level's boss skills once its map has been drawn, keeps the timed ones repeating on scaled
// time, and holds the boss parts the map's contact probe asks about. Tells the cells whether erased
// pixels must be recorded for a later recovery.
#include <map>
#include <memory>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "core/MonoSingleton.h"
#include "data/tables/BossSkillConfig.h"
#include "data/tables/Map.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
}

class BossSkillCtrl : public Foundation::MonoSingleton<BossSkillCtrl> {
 public:
  std::map<std::shared_ptr<BossSkillConfig>, engine::Handle<BossBaseSkill>> _skillDict;
  engine::Handle<engine::SceneObject> _mapObj;
  bool m_hasRecover = false;

  static constexpr const char* kTemplateFolder = "Prefabs/BossSkills/";

  void Init(const std::shared_ptr<Map>& map);
  void Reset();
  void InitSkill(const std::shared_ptr<BossSkillConfig>& config);
  void GererateSkill(const std::shared_ptr<BossSkillConfig>& config);

  // The parts active when the level starts; the contact probe asks them in that order.
  void CollectParts(engine::SceneObject& map);
  bool PartAt(engine::Vector3 point) const;
  int PartCount() const { return static_cast<int>(_parts.size()); }

 private:
  engine::Routine CoolTimeDown(std::shared_ptr<BossSkillConfig> config);
  BossBaseSkill* LiveSkill(const std::shared_ptr<BossSkillConfig>& config) const;

  std::vector<engine::Handle<ChildTrigger>> _parts;
};
