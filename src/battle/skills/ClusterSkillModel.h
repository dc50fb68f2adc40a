#pragma once
// A cluster shot: carries child bombs (its direct child nodes) that erase each on its own, once; the
// shot itself sends no erase and leaves when its last child is spent.
#include <vector>

#include "battle/skills/BaseSkillModel.h"
#include "engine/core/Handle.h"

class ClusterSkillChildModel;

class ClusterSkillModel : public BaseSkillModel {
 public:
  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void RemoveChild(ClusterSkillChildModel* child);
  void SetSlowSpeed(float ss) { _slowSpeed = ss; }

  int ChildCount() const { return static_cast<int>(_childModels.size()); }
  int SpentCount() const { return _childCount; }
  ClusterSkillChildModel* Child(int i) const;

 protected:
  void awake() override;
  void Move(float deltaTime) override;

 private:
  std::vector<engine::Handle<ClusterSkillChildModel>> _childModels;
  int32_t _childCount = 0;
};
