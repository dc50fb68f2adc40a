/*
 * Moves a skill's record from None to Using on a tap and back to None when its cooldown is over.
 * The record is shared, so the state and use time written here are seen by its other holders. Tap
 * stamps the time, Fill fixes the cooldown and starts the tick, and OnTick ends both. What is left
 * is worked out from the stamp each time, so a late tick adds no error. A record that is already
 * Using needs a call to Fill, as the constructor starts no tick.
 */
#include "mainpage/skillbar/SkillBarSkill.h"

#include <algorithm>
#include <chrono>

#include "battle/BattleEvents.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/props/PropCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/SkillMgr.h"

namespace {

engine::DateTime NetworkNow() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players ? players->Now() : engine::DateTime();
}

float SecondsSince(engine::DateTime from) {
  return static_cast<float>(std::chrono::duration<double>(NetworkNow() - from).count());
}

}  // namespace

std::vector<std::shared_ptr<SkillUse>> SkillBarSkill::BarSkills(const Player& player) {
  std::vector<std::shared_ptr<SkillUse>> out;
  for (const auto* list : {&player.skills, &player.skillsNewBorn, &player.skillsIAP})
    for (const auto& use : *list)
      if (use) out.push_back(use);
  return out;
}

bool SkillBarSkill::HasRow(const SkillUse& use) {
  return SkillMgr::Instance()->GetSkillConfig(use.typeId, std::max(use.lv, 1)) != nullptr;
}

SkillBarSkill::SkillBarSkill(std::shared_ptr<SkillUse> use) : _use(std::move(use)) {
  // Levels 0 and 1 both read the level-1 row.
  _config = SkillMgr::Instance()->GetSkillConfig(_use->typeId, std::max(_use->lv, 1));
}

SkillBarSkill::~SkillBarSkill() {
  StopTick();
}

float SkillBarSkill::CooldownNow() const {
  const PropCtrl* props = PropCtrl::Instance();
  const float cut = props ? props->SkillCutCd : 0.f;
  // A `cd` of 20 with a cut of 0.25 gives 15 seconds; without a row the result is 0.
  return (_config ? _config->cd : 0.f) * (1.f - cut);
}

float SkillBarSkill::Rest() const {
  if (_use->state != SkillUseState::Using) return 0.f;
  return std::max(_cd - SecondsSince(_use->useTime), 0.f);
}

void SkillBarSkill::Fill() {
  StopTick();
  if (_use->state != SkillUseState::Using) return;
  // Fixed for this run: a prop that starts or ends later changes nothing until the next Fill.
  _cd = CooldownNow();
  if (_cd - SecondsSince(_use->useTime) < 0.f) {
    _use->state = SkillUseState::None;
    return;
  }
  StartTick();
}

bool SkillBarSkill::Tap() {
  GameCtrl* game = GameCtrl::Instance();
  if (!game || game->GetGameState() != GameState::start) return false;
  if (_use->state != SkillUseState::None) return false;
  PlayerMgr* players = PlayerMgr::Instance();
  // Casts in a ranked game do not count towards the task.
  if (players && players->GetPlayer() && game->m_gameModel != GameModel::rank)
    players->OnTaskDataChanged(QuestType::UseSkill, 1);
  // Both fields are set before Fill, which returns early unless the state is Using, and before the
  // event, so its listeners find the skill cooling down.
  _use->state = SkillUseState::Using;
  _use->useTime = NetworkNow();
  Fill();
  UseSkillArgs cast(EnumEventType::Event_MainPage_UseSkill, _use->typeId);
  EventDispatcher::Instance()->TriggerEvent(cast);
  return true;
}

void SkillBarSkill::StartTick() {
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  // The callback holds a bare `this`, which is why the destructor has to stop the timer.
  _tick = timers->Register(kTickKey, kTickInterval, -1, true, [this](std::vector<std::any>&) { OnTick(); });
}

void SkillBarSkill::StopTick() {
  if (!_tick) return;
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(_tick, false);
  _tick = {};
}

void SkillBarSkill::OnTick() {
  if (_cd - SecondsSince(_use->useTime) <= 0.f) {
    // Changed before onTick is called, so the last call already finds Ready() true and Rest() 0.
    _use->state = SkillUseState::None;
    StopTick();
  }
  if (onTick) onTick();
}
