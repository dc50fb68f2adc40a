/*
 * Flies a group of bombs as one object while each bomb finds its own hits. The shot advances in
 * sub-steps and polls its children after each; a child raises a boss question and an erase
 * request, and the answers come back through its two callbacks. A slow answer goes up to the shot
 * and changes the speed of the whole group. A spent child reports to RemoveChild, and the last
 * report ends the shot.
 */
#include "battle/skills/ClusterSkillModel.h"

#include "battle/BattleEvents.h"
#include "battle/fx/FxCtrl.h"
#include "battle/skills/ClusterSkillChildModel.h"
#include "battle/skills/EraseSender.h"
#include "core/EventDispatcher.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/GameAudio.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void ClusterSkillModel::awake() {
  BaseSkillModel::awake();
  for (engine::Transform* node : transform().children()) {
    auto* child = node->sceneObject().getComponent<ClusterSkillChildModel>();
    if (!child) child = node->sceneObject().addComponent<ClusterSkillChildModel>();
    child->Init(this);
    _childModels.emplace_back(child);
  }
}

ClusterSkillChildModel* ClusterSkillModel::Child(int i) const {
  return i >= 0 && i < ChildCount() ? _childModels[static_cast<size_t>(i)].get() : nullptr;
}

void ClusterSkillModel::Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  BaseSkillModel::Init(pos, angle, std::move(config));
  PlaySound2D(GameAudio::cluster);
  _childCount = 0;
  // This is the power before the activity step, because SetRadius applies that step itself;
  // SkillPower here would apply it twice.
  const float radius = static_cast<float>(BasePower(_skillConfig ? _skillConfig->radius : 0.f));
  for (const auto& h : _childModels) {
    ClusterSkillChildModel* child = h.get();
    if (!child) continue;
    child->Arm();
    child->SetRadius(radius);
    child->SetFxScale(FxScale());
    // Children spent in the last flight switched themselves off, and an inactive child asks
    // nothing in OnUpdate.
    if (!child->sceneObject().activeSelf()) child->sceneObject().setActive(true);
  }
  // A slow factor received in the last flight must not carry over into this one.
  _slowSpeed = 1.f;
}

void ClusterSkillModel::Move(float deltaTime) {
  // When _isMove falls during a sub-step, the remaining sub-steps are dropped, though the children
  // left in the current one are still asked.
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    Advance(deltaTime, _slowSpeed);
    for (const auto& h : _childModels)
      if (ClusterSkillChildModel* child = h.get()) child->OnUpdate();
  }
}

void ClusterSkillModel::RemoveChild(ClusterSkillChildModel*) {
  // The equality holds once per flight: with four children the fourth report gives 4 == 4. It
  // relies on a child reporting no more than once, which _spent ensures.
  _childCount += 1;
  if (_childCount == ChildCount()) EraseMask();
}

void ClusterSkillChildModel::Init(ClusterSkillModel* owner) {
  _clusterSkillModel = engine::Handle<ClusterSkillModel>(owner);
  _triggerCallBack = [this](const std::vector<std::any>& objs) { OnTriggerCallBack(objs); };
  _eraseCallBack = [this] { EraseMask(); };
}

void ClusterSkillChildModel::SetRadius(float radius) {
  _radius =
      BaseSkillModel::InActivityMode() ? static_cast<float>(BaseSkillModel::ActivityStep(radius)) : radius;
}

void ClusterSkillChildModel::OnUpdate() {
  if (!sceneObject().activeInHierarchy()) return;
  const engine::Vector3 pos = transform().position();
  BossTriggerArgs ask(EnumEventType::Event_BossSkill_Trigger, pos, _triggerCallBack);
  EventDispatcher::Instance()->TriggerEvent(ask);
  EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, pos, _radius, _eraseCallBack);
  EraseSender::Scope sender(_clusterSkillModel.get() ? _clusterSkillModel.get()->Kind() : SkillType::cluster);
  EventDispatcher::Instance()->TriggerEvent(erase);
}

void ClusterSkillChildModel::OnTriggerCallBack(const std::vector<std::any>& objs) {
  // An empty answer means the boss part swallowed the bomb. Anything else is read as a slow
  // factor, and an answer that does not hold one changes nothing.
  if (objs.empty()) {
    EraseMask();
    return;
  }
  float factor = 1.f;
  if (!ReadSlowAnswer(objs, factor)) return;
  if (ClusterSkillModel* owner = _clusterSkillModel.get()) owner->SetSlowSpeed(factor);
}

void ClusterSkillChildModel::EraseMask() {
  if (_spent || !sceneObject().activeInHierarchy()) return;
  // Set before the raises below, so an answer arriving while they run cannot count this child
  // twice.
  _spent = true;
  const engine::Vector3 pos = transform().position();
  MapAttackArgs hit(EnumEventType::Event_Map_Attack, pos);
  EventDispatcher::Instance()->TriggerEvent(hit);
  if (FxCtrl* fx = FxCtrl::Instance()) fx->PlayFx(FxPrefabPath::fx_boom, pos, _fxScale, true);
  // For the last child this call runs the shot's own EraseMask to its end before the child is
  // switched off.
  if (ClusterSkillModel* owner = _clusterSkillModel.get()) owner->RemoveChild(this);
  sceneObject().setActive(false);
}
