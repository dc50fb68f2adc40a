/*
 * Joins the player's video prop records to their table rows and to the network clock, and sends
 * the events, quest counts and analytics that go with them. A caller finds a record by type, gets
 * its row with ConfigOf, starts it with MarkStarted and then measures it with RestSeconds; both of
 * these read the same clock, so the time left does not depend on the device's own. The state lives
 * in the player, and most functions go quiet when there is no player yet.
 */
#include "mainpage/propbuttons/VideoPropRecords.h"

#include <chrono>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PropConfigMgr.h"
#include "engine/scene/SceneObject.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "platform/PlatformFactory.h"

namespace VideoPropRecords {

namespace {

constexpr int kBombRushActivity = 2;

// Null while the manager or its player is not there yet, so callers test one pointer. It points at
// the live player, which is how SetUsedBombProp writes through it.
Player* CurrentPlayer() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? &players->player() : nullptr;
}

engine::DateTime NetworkNow() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players ? players->Now() : engine::DateTime();
}

}  // namespace

// The record is shared with the player's list, so MarkStarted on the result changes the player's
// own data. Empty entries are skipped, and of several records of one type the first wins.
std::shared_ptr<PropUse> FirstVideoRecord(PropType type) {
  Player* player = CurrentPlayer();
  if (!player) return nullptr;
  for (const auto& record : player->propsVedio)
    if (record && record->typeId == type) return record;
  return nullptr;
}

std::shared_ptr<PropConfig> ConfigOf(const std::shared_ptr<PropUse>& record) {
  PropConfigMgr* table = PropConfigMgr::Instance();
  return record && table ? table->GetPropConfigById(record->id) : nullptr;
}

// With a duration of 300, a buff started 120 seconds ago gives 180 and one started 310 seconds ago
// gives -10: the result is not clamped, so zero or less means it has run out.
float RestSeconds(const PropUse& record, const PropConfig& config) {
  const double since = std::chrono::duration<double>(NetworkNow() - record.useTime).count();
  return static_cast<float>(static_cast<double>(config.duration) - since);
}

void MarkStarted(PropUse& record) {
  record.useTime = NetworkNow();
  record.state = PropUseState::Using;
  record.useCount += 1;
}

bool ButtonsUnlocked() {
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  return guide && guide->CheckComplete(GuideType::UseBoomProp_302);
}

bool HasUsedBombProp() {
  const Player* player = CurrentPlayer();
  return player && player->isUseBoomProp;
}

void SetUsedBombProp() {
  if (Player* player = CurrentPlayer()) player->isUseBoomProp = true;
}

void CountActivityBomb() {
  GameCtrl* game = GameCtrl::Instance();
  PlayerMgr* players = PlayerMgr::Instance();
  if (!game || !players || !players->GetPlayer() || game->m_gameModel != GameModel::activity) return;
  if (game->m_currentActivityConfig && game->m_currentActivityConfig->id == kBombRushActivity)
    players->OnTaskDataChanged(QuestType::UseBoom_Activity_2, 1);
}

void SendFreeBombAnalytics() {
  PlatformFactory::Instance()->TAEventPropertie("Novice guidance",
                                                PlatformFactory::Properties{{"join", "boom"}});
}

// Without a player the purchase cannot be read, and the event is still sent.
void SendAdShown(const std::string& adPosition) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (players && players->GetPlayer() && players->GetIAPNoAllAd()) return;
  PlatformFactory::Instance()->TAEventPropertie("qv_ad_show",
                                                PlatformFactory::Properties{{"ad_pos", adPosition}});
}

void RaiseUseing(PropType type, float operand) {
  PropUseingArgs args(EnumEventType::Event_Prop_Useing, type, operand);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void RaiseStart(PropType type) {
  EventArgsOne<PropType> args(EnumEventType::Event_Prop_Start, type);
  EventDispatcher::Instance()->TriggerEvent(args);
}

// A button named "A" with the purpose "show" gives "A:show"; buttons of the same name would share
// their keys.
std::string TimerKey(const engine::SceneObject& button, const char* purpose) {
  return button.name() + ":" + purpose;
}

engine::SceneObject* Child(const engine::SceneObject& owner, const char* name) {
  engine::Transform* found = owner.transform().find(name);
  return found ? &found->sceneObject() : nullptr;
}

}  // namespace VideoPropRecords
