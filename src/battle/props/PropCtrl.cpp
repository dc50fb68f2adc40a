/*
 * Turns a prop's type and operand into one of four modifier fields or into a bomb launch.
 * UsePropBegin sets a value and UsePropEnd puts back the neutral one, so values replace each other
 * and never add up: ending one of two overlapping props of a type clears the effect of both. The
 * income share is also pushed to PlayerMgr at each change.
 */
#include "battle/props/PropCtrl.h"

#include "battle/BattleEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/props/MulmatePropModel.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PrefabName.h"
#include "data/tables/PropConfigMgr.h"
#include "engine/core/Log.h"
#include "engine/template/TemplatePool.h"

// The wallet applies the share to every coin gain; it changes only here.
void PropCtrl::PushMoneyAdd() const {
  if (PlayerMgr* players = PlayerMgr::Instance()) players->SetMoneyAdd(MoneyAdd);
}

void PropCtrl::UsePropBegin(PropType type, float operand) {
  switch (type) {
    case PropType::batteryUpSpeed:
      DeckCutCd = operand;
      break;
    case PropType::skillUpTime:
      SkillCutCd = operand;
      break;
    case PropType::incomeUp:
      MoneyAdd = operand;
      PushMoneyAdd();
      break;
    case PropType::autoBomb:
      AutoBombCdMul = operand;
      break;
    case PropType::boom:
      LaunchBomb(operand);
      break;
    default:
      break;
  }
}

void PropCtrl::UsePropEnd(PropType type) {
  switch (type) {
    case PropType::batteryUpSpeed:
      DeckCutCd = 0.f;
      break;
    case PropType::skillUpTime:
      SkillCutCd = 0.f;
      break;
    case PropType::incomeUp:
      MoneyAdd = 0.f;
      PushMoneyAdd();
      break;
    case PropType::autoBomb:
      // A factor on the cooldown, so its neutral value is 1, where the three shares go back to 0.
      AutoBombCdMul = 1.f;
      break;
    default:
      break;
  }
  // Raised after the reset, so that listeners which recompute read the neutral values.
  PropEndArgs ended(EnumEventType::Event_Prop_End, type, 0.f);
  EventDispatcher::Instance()->TriggerEvent(ended);
}

MulmatePropModel* PropCtrl::LastBomb() const {
  return _lastBomb.get();
}

// A missing boom row still launches: the shot explodes at effect scale 1.
void PropCtrl::LaunchBomb(float operand) {
  auto config = PropConfigMgr::Instance()->GetPropConfigByType(PropType::boom);
  MapCtrl* map = MapCtrl::Instance();
  if (!map) return;
  float angle = 0.f;
  const engine::Vector3 pos = map->RandomPos(angle, kBombRadius);
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(PrefabName::mulmate);
  if (!object) {
    engine::Log::error(std::string("PropCtrl: the bomb template \"") + std::string(PrefabName::mulmate) +
                       "\" is missing");
    return;
  }
  object->setActive(true);
  MulmatePropModel* bomb = object->getComponent<MulmatePropModel>();
  if (!bomb) bomb = object->addComponent<MulmatePropModel>();
  // The shot flies along its up direction, so the half turn points it against the angle RandomPos
  // gave: 30 becomes 210. The operand is the erase radius.
  bomb->Init(pos, angle + 180.f, operand);
  // The scale is written on every launch, because a pooled bomb still holds the one of its last
  // flight.
  if (config) {
    bomb->_fxScale = config->fxScale;
  } else {
    engine::Log::error("PropCtrl: no prop row of type boom; the bomb explodes at scale 1");
    bomb->_fxScale = 1.f;
  }
  _lastBomb = engine::Handle<MulmatePropModel>(bomb);
}
