/*
 * Fills a daily row and handles its two claims. The first marks the entry, flips the card to the
 * claim-again button and pays when the flip ends; the second shows a rewarded video, pays through
 * GrantAgain and slides the row out. Both finish in AfterDailyClaim, whose event makes the window
 * rebuild the list. Callbacks that can outlive the row carry plain values, the task's id or a
 * handle.
 */
#include "windows/tasks/UITaskWindowItem_Daily.h"

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/QuestConfigTaskMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/template/Binder.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"
#include "windows/tasks/TaskReward.h"

namespace tween = engine::tween;

namespace {

// Good for the moment of a tap or a fill. The index is a place in the list, and after a sort the
// same index can mean another task; code that runs later uses DailyEntryById.
DailyTaskData* DailyEntry(int index) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return nullptr;
  auto& list = players->player().dailyTaskList;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                             : nullptr;
}

DailyTaskData* DailyEntryById(int taskConfigId) {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return nullptr;
  for (const auto& entry : players->player().dailyTaskList)
    if (entry && entry->taskConfigId == taskConfigId) return entry.get();
  return nullptr;
}

// The list is sorted again and the window rebuilds it.
void AfterDailyClaim() {
  // Sorting comes before the event, because the window reads the list's order while handling it.
  if (PlayerMgr* players = PlayerMgr::Instance()) players->OnTaskGainReward_Daily();
  BaseEventArgs claimed(EnumEventType::Event_Task_Daily_GainReward);
  EventDispatcher::Instance()->TriggerEvent(claimed);
}

// The second reward, by value from the entry's own row: the row that asked may be gone by now.
bool GrantAgain(int taskConfigId) {
  DailyTaskData* data = DailyEntryById(taskConfigId);
  auto config = data ? QuestConfigTaskMgr::Instance()->GetDailyConfigById(taskConfigId) : nullptr;
  // The flag check makes the grant happen once per task: a second callback for the same id gets
  // false and pays nothing.
  if (!data || !config || data->isAgainReward) return false;
  // Needs no null check, as finding the entry above already went through this manager.
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players->GetIAPNoAllAd()) {
    if (PlatformFactory* platform = PlatformFactory::Instance())
      platform->TAEventPropertie("qv_ad_show", PlatformFactory::Properties{{"ad_pos", "task"}});
  }
  data->isAgainReward = true;
  UITaskRow::GainReward(config->rewardType, config->rewardNum);
  return true;
}

}  // namespace

void UITaskWindowItem_Daily::InitData() {
  // A finished flip leaves this button turned by 90 degrees, edge-on and invisible, so a refilled
  // row must turn it back.
  if (engine::Button* gain = _gainBtn.get())
    gain->transform().setLocalRotation(engine::Quaternion::identity());
  transform().setLocalPosition(_restPosition);
  const DailyTaskData* data = DailyEntry(Index());
  auto config = data ? QuestConfigTaskMgr::Instance()->GetDailyConfigById(data->taskConfigId) : nullptr;
  if (!data || !config) return;
  FillTask(*config, data->curNum);
  // Tested from the latest stage back, because the earlier flags stay set: finished and claimed
  // once, but not again, gives ClaimedOnce and not Claimable.
  const Look look = data->isAgainReward ? Look::Claimed
                    : data->isReward    ? Look::ClaimedOnce
                    : data->isFinish    ? Look::Claimable
                                        : Look::InProgress;
  ShowLook(look, look == Look::Claimable || look == Look::ClaimedOnce);
  if (engine::Button* again = _gainAgainBtn.get()) {
    again->transform().setLocalRotation(engine::Quaternion::identity());
    again->sceneObject().setActive(look == Look::ClaimedOnce);
  }
}

// Adds the claim-again button to the base row's lock, so one call covers both claims.
void UITaskWindowItem_Daily::SetClaimButtonsLive(bool live) {
  UITaskRow::SetClaimButtonsLive(live);
  if (engine::Button* again = _gainAgainBtn.get()) again->setInteractable(live);
}

void UITaskWindowItem_Daily::OnGainBtnClick() {
  DailyTaskData* data = DailyEntry(Index());
  auto config = data ? QuestConfigTaskMgr::Instance()->GetDailyConfigById(data->taskConfigId) : nullptr;
  if (!data || !config || !data->isFinish || data->isReward) return;
  SetClaimButtonsLive(false);
  // Marked now although the reward is paid after the flip, so a refill or another call in between
  // cannot start a second claim.
  data->isReward = true;
  // Copied out because the callback may run when the row is gone; GainReward is static and needs
  // no row.
  const int rewardType = config->rewardType;
  const int rewardNum = config->rewardNum;
  FlipToClaimAgain([rewardType, rewardNum] {
    GainReward(rewardType, rewardNum);
    AfterDailyClaim();
  });
}

void UITaskWindowItem_Daily::FlipToClaimAgain(std::function<void()> after) {
  // The same callback is given to both onComplete and onKill below, and Once keeps the reward from
  // being paid twice.
  auto done = tasks::Once(std::move(after));
  engine::Button* gain = _gainBtn.get();
  engine::Button* again = _gainAgainBtn.get();
  // Without both buttons there is nothing to flip, but the claim must still pay.
  if (!gain || !again) {
    done();
    return;
  }
  gain->transform().setLocalRotation(engine::Quaternion::identity());
  // Starts edge-on, ready to turn into view in the second half.
  again->transform().setLocalRotation(engine::Quaternion::euler(0.f, 90.f, 0.f));
  auto flip = tween::sequence(&sceneObject());
  flip.append(tween::localRotate(gain->transform(), engine::Vector3(0.f, 90.f, 0.f), kFlipSeconds));
  // The swap happens after the first 0.15 seconds, when both buttons are edge-on, so it is not
  // seen; the whole flip takes 0.3 seconds.
  flip.appendCallback([gainHandle = engine::Handle<engine::Button>(gain),
                       againHandle = engine::Handle<engine::Button>(again)] {
    if (engine::Button* g = gainHandle.get()) g->sceneObject().setActive(false);
    if (engine::Button* a = againHandle.get()) a->sceneObject().setActive(true);
  });
  flip.append(tween::localRotate(again->transform(), engine::Vector3::zero(), kFlipSeconds));
  // A flip cut short, for instance by the row going away, still pays through onKill.
  flip.onComplete(done).onKill(done);
}

void UITaskWindowItem_Daily::OnGainAgainBtnClick() {
  const DailyTaskData* data = DailyEntry(Index());
  if (!data || !data->isReward || data->isAgainReward) return;
  // Locked before the video is asked for, so a second tap cannot ask for another.
  SetClaimButtonsLive(false);
  const int taskConfigId = data->taskConfigId;
  IAAMgr& ads = *IAAMgr::Instance();
  engine::Handle<UITaskWindowItem_Daily> self(this);
  if (ads.IsRewardLoaded()) {
    ads.ShowRewardedVideo(kVideoTag, [self, taskConfigId](bool shown) {
      UITaskWindowItem_Daily* row = self.get();
      if (!shown) {
        // No reward was earned; the buttons come back so the player can try again.
        if (row) row->SetClaimButtonsLive(true);
        return;
      }
      // When nothing was granted there is no slide and no event.
      if (!GrantAgain(taskConfigId)) return;
      // The reward is already paid here, so a missing row costs only the slide; the list is still
      // sorted and rebuilt.
      if (row) {
        row->SlideOut(AfterDailyClaim);
      } else {
        AfterDailyClaim();
      }
    });
  } else {
    // No video was ready, so the row is unlocked at once. The tap is tracked either way.
    SetClaimButtonsLive(true);
  }
  ads.TrackRewardButtonClick(kVideoTag);
}

// The two click handlers are registered by name and have no caller in this class, so the strings
// must stay matched to the methods.
void UITaskWindowItem_Daily::Bind(engine::Binder<UITaskWindowItem_Daily>& b) {
  b.field("_center", &UITaskWindowItem_Daily::_center)
      .field("_gainAgainBtn", &UITaskWindowItem_Daily::_gainAgainBtn)
      .method("OnGainBtnClick", &UITaskWindowItem_Daily::OnGainBtnClick)
      .method("OnGainAgainBtnClick", &UITaskWindowItem_Daily::OnGainAgainBtnClick);
}
