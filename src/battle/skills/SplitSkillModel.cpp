/*
 * Each sub-step of Move advances the shot, asks the map for a cell, raises the boss trigger and
 * sends an erase. SplitChild shows the burst and passes the configured values on to the bombs,
 * which from then on move without this shot.
 */
#include "battle/skills/SplitSkillModel.h"

#include "battle/map/MapCtrl.h"
#include "battle/skills/SplitSkillChildModel.h"
#include "engine/template/Binder.h"

void SplitSkillModel::Bind(engine::Binder<SplitSkillModel>& b) {
  b.field("_isBigSplit", &SplitSkillModel::_isBigSplit);
}

// The cell is asked before the boss parts, so the bombs leave even when a part swallows the shot there.
void SplitSkillModel::Move(float deltaTime) {
  MapCtrl* map = MapCtrl::Instance();
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    Advance(deltaTime, _slowSpeed);
    const engine::Vector3 pos = transform().position();
    if (map && map->CellOnTrigger(pos)) SplitChild();
    RaiseBossTrigger(pos);
    RaiseErase(pos, static_cast<float>(SkillPower(_skillConfig ? _skillConfig->radius : 0.f)));
  }
}

void SplitSkillModel::SplitChild() {
  Burst();
  // The bombs get the base power of the configured radius, whereas the shot's own erases use
  // SkillPower.
  const float radius = static_cast<float>(BasePower(_skillConfig ? _skillConfig->radius : 0.f));
  SplitSkillChildModel::Throw(
      SplitSkillChildModel::kTemplate, SplitSkillChildModel::Outward(transform().position()),
      _skillConfig ? _skillConfig->speed : 0.f, radius, FxScale(), _isBigSplit, Kind());
}
