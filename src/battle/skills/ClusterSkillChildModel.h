#pragma once
// One bomb carried by a cluster shot: at every sub-step of its cluster it asks the boss parts and the
// cells on its own, and it is spent at its first erase or when a boss part swallows it.
#include <any>
#include <vector>

#include "battle/boss/BossTriggerArgs.h"
#include "battle/map/CellEvents.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

class ClusterSkillModel;

class ClusterSkillChildModel : public engine::Behaviour {
 public:
  void Init(ClusterSkillModel* owner);
  // Arms the child for one flight.
  void Arm() { _spent = false; }
  void SetRadius(float radius);
  void SetFxScale(float fxScale) { _fxScale = fxScale; }
  void OnUpdate();
  void OnTriggerCallBack(const std::vector<std::any>& objs);
  void EraseMask();

  float Radius() const { return _radius; }

 private:
  engine::Handle<ClusterSkillModel> _clusterSkillModel;
  float _radius = 0.f;
  float _fxScale = 1.f;
  // Spent children answer no more: an absorbed child's erase of the same sub-step comes back too.
  bool _spent = false;
  BossTriggerCallback _triggerCallBack;
  EraseCallback _eraseCallBack;
};
