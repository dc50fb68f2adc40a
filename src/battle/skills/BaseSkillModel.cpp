/*
 * Gives skills a common flight, power formula and set of events. Init places the skill and fixes
 * its power; update then moves it along its own up axis in sub-steps, each raising a boss trigger
 * and an erase at the new position. The answers arrive inside those raises through two callbacks
 * built in awake: an absorption or an erase stops the flight and returns the skill to its pool,
 * while a slow answer only changes its speed.
 */
#include "battle/skills/BaseSkillModel.h"

#include <cmath>
#include <limits>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "battle/fx/FxCtrl.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/EraseSender.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/GameAudio.h"
#include "data/tables/MapMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using engine::Vector3;

// Cuts toward zero, so -2.7 gives -2. NaN and values beyond the int32 range are caught first,
// because casting them is undefined behaviour in C++.
int32_t BaseSkillModel::Trunc(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (value <= lo) return std::numeric_limits<int32_t>::min();
  if (value >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

// Includes the test for the parameter record, so code behind this check may dereference both the
// game and that record.
bool BaseSkillModel::InActivityMode() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->m_gameModel == GameModel::activity && game->m_activityParaConfig;
}

// A missing manager or power line leaves the neutral values in place: bonus 0 and coefficient 1.
int32_t BaseSkillModel::BasePower(float radius) {
  float bonus = 0.f;
  if (auto* powers = PowerInfoMgr::Instance())
    if (auto line = powers->GetPower(PowerType::power)) bonus = line->num;
  float coe = 1.f;
  PlayerMgr* players = PlayerMgr::Instance();
  if (auto* maps = MapMgr::Instance())
    coe = maps->GetBornDifficultyCoe(players ? players->GetReincarnationCount() : 0);
  // Single precision, as the shots compute it: the same radius erases the same from a skill and a shot.
  return Trunc(static_cast<double>((radius + bonus) * coe));
}

int32_t BaseSkillModel::ActivityStep(float power) {
  if (!InActivityMode()) return Trunc(static_cast<double>(power));
  const GameCtrl& game = *GameCtrl::Instance();
  const float zoom = game.m_activityParaConfig->zoomCoe;
  return Trunc(static_cast<double>(zoom * (power + static_cast<float>(game.m_currentActivityPower))));
}

int32_t BaseSkillModel::SkillPower(float radius) {
  const int32_t base = BasePower(radius);
  return InActivityMode() ? ActivityStep(static_cast<float>(base)) : base;
}

float BaseSkillModel::BallRatio() {
  MapCtrl* map = MapCtrl::Instance();
  return map ? map->BallRatio() : 1.f;
}

void BaseSkillModel::PlaySound2D(std::string_view name) {
  if (auto* audio = PelkFramework::AudioCtrl::Instance())
    audio->PlaySingleSound2D(std::string(name), false, 1.f);
}

void BaseSkillModel::awake() {
  // Built once and used again for each sub-step's requests. A subclass with its own awake has to
  // call this one, or both callbacks stay empty and the skill misses the two events.
  _triggerCallBack = [this](const std::vector<std::any>& objs) { OnTriggerCallBack(objs); };
  _eraseCallBack = [this] { EraseMask(); };
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Next,
                                           Listener::of<&BaseSkillModel::Stop>(this));
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_ChangeModel,
                                           Listener::of<&BaseSkillModel::Stop>(this));
}

void BaseSkillModel::onDestroy() {
  // The dispatcher may already be gone when the scene is torn down.
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&BaseSkillModel::Stop>(this));
    events->RemoveListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&BaseSkillModel::Stop>(this));
  }
}

void BaseSkillModel::Place(Vector3 pos, float angle, const std::shared_ptr<SkillConfig>& config,
                           float scale) {
  _skillConfig = config;
  transform().setPosition(pos);
  transform().setRotation(engine::Quaternion::euler(0.f, 0.f, angle));
  // The caller's scale is relative to the map's size factor: Init's 1.5 on a map with ratio 0.5
  // gives 0.75.
  const float s = scale * BallRatio();
  transform().setLocalScale(Vector3(s, s, s));
}

void BaseSkillModel::Init(Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  Place(pos, angle, config, 1.5f);
  _isMove = true;
  PlaySound2D(GameAudio::skillfire);
  _slowSpeed = 1.f;
  // Worked out once, so upgrades bought during the flight don't change it. A null config counts as
  // radius 0 here and as speed 0 in Advance, which leaves the skill standing still.
  _power = SkillPower(_skillConfig ? _skillConfig->radius : 0.f);
}

void BaseSkillModel::update() {
  Move(engine::Time::deltaTime());
}

void BaseSkillModel::Advance(float deltaTime, float slow) {
  const float speed = _skillConfig ? _skillConfig->speed : 0.f;
  transform().setPosition(transform().position() +
                          transform().up() * (kSubStepShare * speed * deltaTime * slow));
}

void BaseSkillModel::Move(float deltaTime) {
  // _isMove is tested before each sub-step because the callbacks clear it during the raises; a
  // skill stopped in the second one makes no third.
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    Advance(deltaTime, _slowSpeed);
    // Read once after the move, so the boss parts and the cells are asked about the same point.
    const Vector3 pos = transform().position();
    RaiseBossTrigger(pos);
    // An absorption above still lets this sub-step's erase go out, as for cannon shots.
    RaiseErase(pos, static_cast<float>(_power));
  }
}

void BaseSkillModel::RaiseBossTrigger(Vector3 pos) {
  BossTriggerArgs args(EnumEventType::Event_BossSkill_Trigger, pos, _triggerCallBack);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void BaseSkillModel::RaiseErase(Vector3 pos, float power) {
  EraseMaskArgs args(EnumEventType::Event_Cell_EraseMask, pos, power, _eraseCallBack);
  // Needs its name: it then lives until the function ends and so covers the whole raise, whereas
  // an unnamed temporary would be gone before any listener ran.
  EraseSender::Scope sender(Kind());
  EventDispatcher::Instance()->TriggerEvent(args);
}

void BaseSkillModel::RaiseMapAttack(Vector3 pos) const {
  MapAttackArgs args(EnumEventType::Event_Map_Attack, pos);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void BaseSkillModel::StickToMap() {
  MapInArgs args(EnumEventType::Event_Map_In, &transform());
  EventDispatcher::Instance()->TriggerEvent(args);
}

void BaseSkillModel::Burst() {
  if (FxCtrl* fx = FxCtrl::Instance())
    fx->PlayFx(FxPrefabPath::fx_boom, transform().position(), FxScale(), true);
}

// An empty answer means the skill was absorbed, and it leaves without reporting a hit on the map.
// Any other answer can only change the speed, from the next sub-step on.
void BaseSkillModel::OnTriggerCallBack(const std::vector<std::any>& objs) {
  if (objs.empty()) {
    _isMove = false;
    ReturnPool();
    return;
  }
  float factor = 1.f;
  if (ReadSlowAnswer(objs, factor)) _slowSpeed = factor;
}

void BaseSkillModel::EraseMask() {
  // Reported first, while the transform still stands where the erase happened.
  RaiseMapAttack(transform().position());
  _isMove = false;
  ReturnPool();
}

void BaseSkillModel::ReturnPool() {
  engine::TemplatePool::shared().despawn(&sceneObject());
}

void BaseSkillModel::Stop(BaseEventArgs&) {
  ReturnPool();
}
