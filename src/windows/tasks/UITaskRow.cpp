/*
 * Supplies the shared parts of a task row in a scroll list: its texts, progress, look, reward
 * payout and exit slide. SetIndex records the resting position and then calls InitData; FillTask
 * and ShowLook draw the row from a config and a state. Texts go through helpers that lock the
 * font, and localised ones are registered as an action that can run again. SlideOut measures from
 * the recorded resting position and reports back once.
 */
#include "windows/tasks/UITaskRow.h"

#include <algorithm>
#include <memory>

#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/template/Binder.h"
#include "windows/tasks/TaskReward.h"

namespace tween = engine::tween;

namespace {

// Languages 0 to 2 count as Chinese when choosing the activity badge.
constexpr int kLastChineseLanguage = 2;

void ShowReady(MyText* text, const std::string& shown) {
  if (!text) return;
  text->Info().isLockFont = true;
  text->setText(shown);
}

// The language table's text, with the goal in place of "{0}", again after every language change.
void ShowLocalised(MyText* text, int textId, std::string goal) {
  if (!text) return;
  // The action may run long after this call, so it holds a handle and does nothing once the text
  // is gone.
  engine::Handle<MyText> target(text);
  text->Info().isLockFont = true;
  text->SetFontAction([target, textId, goal = std::move(goal)] {
    MyText* shown = target.get();
    LanguageCtrl* languages = LanguageCtrl::Instance();
    if (!shown || !languages) return;
    std::string value = languages->GetLanguageById(textId);
    // Only the first "{0}" is replaced: "Play {0} min" with goal "1.5" becomes "Play 1.5 min". An
    // empty goal, as the task name passes, leaves the text unchanged.
    const size_t at = value.find("{0}");
    if (at != std::string::npos && !goal.empty()) value.replace(at, 3, goal);
    shown->setText(value);
  });
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

// For component handles, switching the owning object; the overload above takes the object itself.
// Both skip null.
template <class C>
void SetActive(const engine::Handle<C>& component, bool active) {
  if (C* live = component.get()) live->sceneObject().setActive(active);
}

}  // namespace

namespace tasks {
std::function<void()> Once(std::function<void()> fn) {
  // Copies of the returned function share this one slot, so whichever copy is called first uses it
  // up for all of them.
  auto pending = std::make_shared<std::function<void()>>(std::move(fn));
  return [pending] {
    // Taken out and cleared before it runs, so a call made from inside fn finds the slot empty and
    // does not run it again.
    auto run = std::move(*pending);
    *pending = nullptr;
    if (run) run();
  };
}
}  // namespace tasks

void UITaskRow::SetIndex(int value) {
  ScrollRectItem::SetIndex(value);
  // Recorded after the base class has handled the index, and before InitData, so the position is
  // known by the time the row is filled.
  _restPosition = transform().localPosition();
  InitData();
}

void UITaskRow::FillTask(const QuestConfig& config, int curNum) {
  ShowLocalised(_taskNameText.get(), config.questName, "");
  ShowLocalised(_taskDescText.get(), config.questContent, tasks::GoalText(config));
  const int done = tasks::DoneCount(config, curNum);
  ShowReady(_taskProcessText.get(), tasks::ProgressText(config, done));
  // The goal test avoids a division by zero and shows an empty bar instead. 30 done of 120 gives
  // 0.25, set without notifying the slider's listeners.
  if (engine::Slider* slider = _proSlider.get())
    slider->setValueWithoutNotify(config.questNum > 0 ? static_cast<float>(done) / config.questNum : 0.f);
  ShowReady(_rewardNumText.get(),
            "+" + UnitConvertMgr::Instance()->GetIntValue(Foundation::Long2(config.rewardNum), 0));
  PlayerMgr* players = PlayerMgr::Instance();
  // With no player loaded this is false, so an activity task shows the _enActivityImg badge. Other
  // tasks show neither badge.
  const bool chinese = players && players->GetPlayer() && players->player().language >= 0 &&
                       players->player().language <= kLastChineseLanguage;
  SetActive(_cnActivityImg, config.isActivityTask && chinese);
  SetActive(_enActivityImg, config.isActivityTask && !chinese);
  if (engine::Image* icon = _rewardIcon.get())
    icon->setSprite(AssetHelper::GetTaskRewardTypeIcon(tasks::RewardIconName(config.rewardType)));
}

void UITaskRow::ShowLook(Look look, bool descFinished) {
  SetActive(_unfinishBtnGo.get(), look == Look::InProgress);
  SetActive(_gainBtn, look == Look::Claimable);
  SetActive(_hadGainBtn, look == Look::Claimed);
  SetActive(_hadGainGo.get(), look == Look::Claimed);
  // ClaimedOnce shares the finished background with Claimable but shows none of the buttons, while
  // Claimed shows its own marks on the unfinished background. The description colour comes
  // separately from descFinished.
  const bool finishedBg = look == Look::Claimable || look == Look::ClaimedOnce;
  if (engine::Image* bg = _bgImg.get()) bg->setColor(finishedBg ? _finishBgColor : _unFinishBgColor);
  if (MyText* desc = _taskDescText.get())
    desc->setColor(descFinished ? _finishDescColor : _unFinishDescColor);
  // Undoes an earlier SetClaimButtonsLive(false), so a redrawn row can be claimed again if its
  // button is visible.
  SetClaimButtonsLive(true);
}

void UITaskRow::SetClaimButtonsLive(bool live) {
  if (engine::Button* gain = _gainBtn.get()) gain->setInteractable(live);
}

void UITaskRow::GainReward(int rewardType, int rewardNum) {
  tasks::CreditReward(rewardType, rewardNum);
}

void UITaskRow::SlideOut(std::function<void()> after) {
  auto done = tasks::Once(std::move(after));
  // One screen width left of the resting place, whatever the row's current position: from 0 on a
  // 1080 wide screen the target is -1080.
  const float away = _restPosition.x - static_cast<float>(engine::Screen::width());
  // The callback is attached to both endings so that it also runs if the tween is killed early;
  // Once keeps it from running twice when both fire.
  tween::localMoveX(transform(), away, kSlideSeconds).onComplete(done).onKill(done);
}

void UITaskRow::Bind(engine::Binder<UITaskRow>& b) {
  b.field("_moneyImgRect", &UITaskRow::_moneyImgRect)
      .field("_diamondImgRect", &UITaskRow::_diamondImgRect)
      .field("_taskNameText", &UITaskRow::_taskNameText)
      .field("_taskDescText", &UITaskRow::_taskDescText)
      .field("_taskProcessText", &UITaskRow::_taskProcessText)
      .field("_rewardNumText", &UITaskRow::_rewardNumText)
      .field("_rewardIcon", &UITaskRow::_rewardIcon)
      .field("_gainBtn", &UITaskRow::_gainBtn)
      .field("_hadGainBtn", &UITaskRow::_hadGainBtn)
      .field("_hadGainGo", &UITaskRow::_hadGainGo)
      .field("_proSlider", &UITaskRow::_proSlider)
      .field("_unfinishBtnGo", &UITaskRow::_unfinishBtnGo)
      .field("_bgImg", &UITaskRow::_bgImg)
      .field("_finishBgColor", &UITaskRow::_finishBgColor)
      .field("_unFinishBgColor", &UITaskRow::_unFinishBgColor)
      .field("_finishDescColor", &UITaskRow::_finishDescColor)
      .field("_unFinishDescColor", &UITaskRow::_unFinishDescColor)
      .field("_enActivityImg", &UITaskRow::_enActivityImg)
      .field("_cnActivityImg", &UITaskRow::_cnActivityImg);
}
