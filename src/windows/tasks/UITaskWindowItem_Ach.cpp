/*
 * Fills an achievement row from the player's list and handles its claim. The claim marks the entry
 * and pays at once; when the row has slid out, the player's data moves the chain on and an event
 * makes the window rebuild the list.
 */
#include "windows/tasks/UITaskWindowItem_Ach.h"

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/QuestConfigTaskMgr.h"
#include "engine/template/Binder.h"
#include "windows/tasks/TaskReward.h"

namespace {

// The pointer is borrowed from the player's list, so it is looked up afresh for each use. Null
// means no player, an index out of range or an empty entry.
AchievementTaskData* AchEntry(int index) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return nullptr;
  auto& list = players->player().achievementTaskList;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                             : nullptr;
}

// The next step of the chain joins the list, found again by its row: the list may have moved meanwhile.
void AfterAchClaim(int taskConfigId) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  for (const auto& entry : players->player().achievementTaskList) {
    if (!entry || entry->taskConfigId != taskConfigId) continue;
    // A copy, because the call below may change the list that owns the entry; for the same reason
    // the loop stops right after it.
    const AchievementTaskData claimed = *entry;
    players->OnTaskGainReward_Ach(claimed);
    break;
  }
  BaseEventArgs event(EnumEventType::Event_Task_Ach_GainReward);
  EventDispatcher::Instance()->TriggerEvent(event);
}

}  // namespace

void UITaskWindowItem_Ach::InitData() {
  // A reused row may still stand where its last slide left it.
  transform().setLocalPosition(_restPosition);
  const AchievementTaskData* data = AchEntry(Index());
  auto config = data ? QuestConfigTaskMgr::Instance()->GetAchConfigById(data->taskConfigId) : nullptr;
  if (!data || !config) return;
  FillTask(*config, data->curNum);
  // The claimed flag is tested first, since a claimed task is also finished.
  const Look look = data->isReward ? Look::Claimed : data->isFinish ? Look::Claimable : Look::InProgress;
  ShowLook(look, look != Look::InProgress);
}

void UITaskWindowItem_Ach::OnGainBtnClick() {
  AchievementTaskData* data = AchEntry(Index());
  auto config = data ? QuestConfigTaskMgr::Instance()->GetAchConfigById(data->taskConfigId) : nullptr;
  if (!data || !config || !data->isFinish || data->isReward) return;
  SetClaimButtonsLive(false);
  // Set before paying, so another call stops at the check above even if the button still answers.
  data->isReward = true;
  GainReward(config->rewardType, config->rewardNum);
  // The slide's callback keeps the id, not the entry, which may be gone by then.
  const int taskConfigId = data->taskConfigId;
  SlideOut([taskConfigId] { AfterAchClaim(taskConfigId); });
}

void UITaskWindowItem_Ach::Bind(engine::Binder<UITaskWindowItem_Ach>& b) {
  b.method("OnGainBtnClick", &UITaskWindowItem_Ach::OnGainBtnClick);
}
