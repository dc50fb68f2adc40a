/*
 * Fills the result screen from the current activity's record and settles it once. InitWindow runs
 * FillRun before FillReward, because the first picks the reward row that the second parses into
 * amounts, and then copies those amounts into a fresh shared Reward. The gain button, the back key
 * and a watched video lead to TakeReward, which pays and hands on to CloseOnce; a close from
 * elsewhere reaches CloseOnce through the OnClose listener, without paying. The paid and closed
 * flags live in the shared Reward, so a late video answer still sees them after the window is
 * destroyed.
 */
#include "windows/activity/UIGameResultWindow_Activity.h"

#include <string>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "core/ToolsUtil.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/template/Binder.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "windows/activity/ActivityRewards.h"
#include "windows/result/RewardPay.h"

namespace {

constexpr char kVideoTag[] = "activityResult";

// Falls back to the number's own text when there is no unit converter.
std::string Digits(const Foundation::Long2& value) {
  UnitConvertMgr* units = UnitConvertMgr::Instance();
  return units ? units->GetIntValue(value, 0) : value.ToString();
}

// player() gives a reference, so GetPlayer() is tested first and callers get null instead when no
// player is loaded.
Player* LoadedPlayer() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? &players->player() : nullptr;
}

template <class T>
void SetText(const engine::Handle<T>& text, const std::string& value) {
  if (T* t = text.get()) t->setText(value);
}

void ItemAnimation(bool back, bool atOnce) {
  EventArgsTwo<bool, bool> args(EnumEventType::Event_MainPage_ItemAnimation, back, atOnce);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void Analytics(const std::string& key, const std::string& property, const std::string& value) {
  if (PlatformFactory* platform = PlatformFactory::Instance())
    platform->TAEventPropertie(key, PlatformFactory::Properties{{property, value}});
}

}  // namespace

void UIGameResultWindow_Activity::awake() {
  UIWindow::awake();
  if (engine::RectTransform* bg = _bgRect.get()) {
    OpenAnimation.push_back(
        std::make_shared<MoveUpFromDownAnimation>(bg, engine::Ease::Linear, kMoveSeconds));
    CloseAnimation.push_back(
        std::make_shared<MoveDownAnimaiton>(bg, 1.f, engine::Ease::Linear, kMoveSeconds));
  }
  // Any close, not only the buttons': the battle must not stay in the activity mode.
  engine::Handle<UIGameResultWindow_Activity> self(this);
  // A close begun by CloseOnce also arrives here, but finds the closed flag already set and does
  // nothing more. The false says that the window is closing by itself.
  OnClose.addListener([self] {
    if (UIGameResultWindow_Activity* window = self.get())
      if (window->_reward) CloseOnce(window->_reward, false);
  });
}

void UIGameResultWindow_Activity::InitWindow(const std::any&) {
  if (MyButton* gain = _gainBtn.get()) gain->sceneObject().setActive(false);
  engine::Handle<UIGameResultWindow_Activity> self(this);
  // The gain button stays hidden for the first 2.5 s. The timer is tied to the scene object, and
  // the handle is checked again when it fires.
  Foundation::Timer::Instance()
      ->Register(kGainDelaySeconds,
                 [self](std::vector<std::any>&) {
                   if (UIGameResultWindow_Activity* window = self.get())
                     if (MyButton* gain = window->_gainBtn.get()) gain->sceneObject().setActive(true);
                 })
      .AddTo(&sceneObject());
  // Cleared on each opening, since FillReward returns early when no row was reached and would
  // otherwise leave the amounts of the run before.
  _money = _diamond = _suiPian = Foundation::Long2();
  _suiPianType = CoinType::suiPian;
  _rewardConfig = nullptr;
  FillRun();
  FillReward();
  // A new object for each opening: a video answer from an earlier one keeps its own Reward and
  // cannot mark this one as paid.
  _reward = std::make_shared<Reward>();
  _reward->money = _money;
  _reward->diamond = _diamond;
  _reward->suiPian = _suiPian;
  _reward->suiPianType = _suiPianType;
}

// Each lookup depends on the one before it, so a missing manager, activity or record ends in null
// and the screen reads N0 and x0.
void UIGameResultWindow_Activity::FillRun() {
  PlayerMgr* players = PlayerMgr::Instance();
  GameCtrl* game = GameCtrl::Instance();
  const auto& current = game ? game->m_currentActivityConfig : nullptr;
  auto record = players && current ? players->GetActivityPlayerById(current->id) : nullptr;
  auto config = record ? ActivityConfigMgr::Instance()->GetActivityConfigById(record->configId) : nullptr;
  if (engine::Image* box = _progressText_icon.get()) {
    box->setSprite(config ? AssetHelper::GetActivityItemBg(config->boxIcon) : nullptr);
    box->setEnabled(box->sprite() != nullptr);  // no art: no white square
  }
  const int rank = record ? record->activityRank : 0;
  const int kills = record ? record->finishNum : 0;
  SetText(_selfRankText, "N" + std::to_string(rank));
  auto best = players ? players->GetRankingRoleDataFirst() : nullptr;
  // The rival's row is hidden when the player holds rank 1 and when there is no rival to show.
  if (engine::SceneObject* first = _firstGo.get()) first->setActive(rank != 1 && best);
  if (best) SetText(_nameText_first, "No.1 " + ToolsUtil::GetSubString(best->name, kRivalNameWidth));
  SetText(_killText_first, "x" + std::to_string(record ? record->acitvityKillNum_first : 0));
  Analytics("kill", "boss", std::to_string(kills));
  const Player* player = LoadedPlayer();
  // Reaching the maximum is enough: with maxFinishCount 12 the notice shows at 12 kills and not at
  // 11.
  if (MyText* notice = _descText.get())
    notice->sceneObject().setActive(record && player && kills >= player->maxFinishCount);
  SetText(_killText_player, "x" + std::to_string(kills));
  if (record)
    _rewardConfig = ActivityConfigMgr::Instance()->GetRewardByIdProgress(record->configId, record->progress);
}

// The texts start at +0, so a kind the row does not hold still reads correctly. A later pair of
// the same kind replaces the earlier one and does not add to it: money 50 and then 30 leaves 30.
void UIGameResultWindow_Activity::FillReward() {
  // No row reached: the box reads x0 and nothing is paid.
  SetText(_progressText_player, "x" + std::to_string(_rewardConfig ? _rewardConfig->id : 0));
  SetText(_moneyText, "+0");
  SetText(_diamondText, "+0");
  SetText(_suiPianText, "+0");
  if (!_rewardConfig) return;
  for (const activityrewards::Pair& pair : activityrewards::Parse(_rewardConfig->reward)) {
    switch (pair.type) {
      case CoinType::money:
        _money = pair.amount;
        SetText(_moneyText, "+" + Digits(_money));
        break;
      case CoinType::diamond:
        _diamond = pair.amount;
        SetText(_diamondText, "+" + Digits(_diamond));
        break;
      case CoinType::suiPian:
      // Both fragment kinds share one amount, text and icon. The type is kept beside the amount
      // because TakeReward passes it to the payout.
      case CoinType::suiPian_skin: {
        _suiPianType = pair.type;
        _suiPian = pair.amount;
        SetText(_suiPianText, "+" + Digits(_suiPian));
        if (engine::Image* icon = _suiPianIcon.get()) {
          icon->setSprite(
              AssetHelper::GetCoinTypePic(pair.type == CoinType::suiPian ? "suiPian" : "suiPian_skin"));
          icon->setNativeSize();
        }
        break;
      }
      // Other kinds are neither shown nor paid.
      default:
        break;
    }
  }
}

void UIGameResultWindow_Activity::OnGainBtnClick() {
  if (!_reward) return;
  // The start points of the fly-ins are read here because TakeReward is static and knows no
  // window; a missing text gives a default vector.
  const engine::Vector3 moneyFrom =
      _moneyText.get() ? _moneyText.get()->transform().position() : engine::Vector3();
  const engine::Vector3 diamondFrom =
      _diamondText.get() ? _diamondText.get()->transform().position() : engine::Vector3();
  TakeReward(_reward, 1, moneyFrom, diamondFrom);
}

void UIGameResultWindow_Activity::OnVedioBtnClick() {
  if (!_reward || _reward->paid || _reward->closed) return;
  // The callback captures the Reward and both positions by value, so it needs nothing from the
  // window when the answer comes.
  std::shared_ptr<Reward> reward = _reward;
  const engine::Vector3 moneyFrom =
      _moneyText.get() ? _moneyText.get()->transform().position() : engine::Vector3();
  const engine::Vector3 diamondFrom =
      _diamondText.get() ? _diamondText.get()->transform().position() : engine::Vector3();
  IAAMgr::Instance()->ShowRewardedVideo(kVideoTag, [reward, moneyFrom, diamondFrom](bool success) {
    // A failed video leaves the Reward unpaid, so the gain button still works. If the plain reward
    // was taken while the video ran, the answer changes nothing. Only paid is tested: when the
    // window was merely closed in between, the doubled reward is still paid and CloseOnce then
    // returns at its flag.
    if (!success || reward->paid) return;
    const Player* player = LoadedPlayer();
    // Players with noAllAds set are left out of this event; with no player loaded it is sent.
    if (!player || !player->noAllAds) Analytics("qv_ad_show", "ad_pos", "double_fragment");
    // Twice each amount: 40 diamonds pay 80.
    TakeReward(reward, 2, moneyFrom, diamondFrom);
  });
  IAAMgr::Instance()->TrackRewardButtonClick(kVideoTag);
}

bool UIGameResultWindow_Activity::OnBackKey() {
  const MyButton* gain = _gainBtn.get();
  // The button's visibility is the gate, so the opening delay holds for the key as well.
  if (gain && gain->sceneObject().activeSelf()) OnGainBtnClick();
  return true;
}

void UIGameResultWindow_Activity::TakeReward(const std::shared_ptr<Reward>& reward, int times,
                                             engine::Vector3 moneyFrom, engine::Vector3 diamondFrom) {
  if (!reward->paid) {
    // Set before the payouts, so nothing that re-enters during them can pay a second time.
    reward->paid = true;
    // The fly-ins play whatever the level, also for nothing; fragments arrive at once.
    rewardpay::Pay(CoinType::money, reward->money * times, true, moneyFrom);
    rewardpay::Pay(CoinType::diamond, reward->diamond * times, true, diamondFrom);
    rewardpay::Pay(reward->suiPianType, reward->suiPian * times, false);
  }
  CloseOnce(reward, true);
}

void UIGameResultWindow_Activity::CloseOnce(const std::shared_ptr<Reward>& reward, bool closeWindow) {
  if (reward->closed) return;
  // Set before any event goes out, because closing the window below runs the OnClose listener,
  // which calls this method again.
  reward->closed = true;
  // The two item animations enclose the mode change and the close: first not back and at once,
  // last back and not at once.
  ItemAnimation(false, true);
  GameChangeModelRivalArgs change(EnumEventType::Event_Game_ChangeModel, GameModel::pve, false,
                                  std::string());
  EventDispatcher::Instance()->TriggerEvent(change);
  if (closeWindow)
    if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGameResultWindow_Activity>();
  ItemAnimation(true, false);
}

void UIGameResultWindow_Activity::Bind(engine::Binder<UIGameResultWindow_Activity>& b) {
  b.field("_bgRect", &UIGameResultWindow_Activity::_bgRect)
      .field("_vedioBtn", &UIGameResultWindow_Activity::_vedioBtn)
      .field("_gainBtn", &UIGameResultWindow_Activity::_gainBtn)
      .field("_selfRankText", &UIGameResultWindow_Activity::_selfRankText)
      .field("_firstGo", &UIGameResultWindow_Activity::_firstGo)
      .field("_nameText_first", &UIGameResultWindow_Activity::_nameText_first)
      .field("_killText_first", &UIGameResultWindow_Activity::_killText_first)
      .field("_descText", &UIGameResultWindow_Activity::_descText)
      .field("_killText_player", &UIGameResultWindow_Activity::_killText_player)
      .field("_progressText_icon", &UIGameResultWindow_Activity::_progressText_icon)
      .field("_progressText_player", &UIGameResultWindow_Activity::_progressText_player)
      .field("_diamondText", &UIGameResultWindow_Activity::_diamondText)
      .field("_moneyText", &UIGameResultWindow_Activity::_moneyText)
      .field("_suiPianIcon", &UIGameResultWindow_Activity::_suiPianIcon)
      .field("_suiPianText", &UIGameResultWindow_Activity::_suiPianText);
  // The click handlers are registered by name here; awake adds no click listeners for these two
  // buttons.
  b.method("OnVedioBtnClick", &UIGameResultWindow_Activity::OnVedioBtnClick)
      .method("OnGainBtnClick", &UIGameResultWindow_Activity::OnGainBtnClick);
}
