/*
 * Fills the result window from one GameOverData and settles its reward through a shared Reward
 * record. InitWindow reads the tables into window fields, then copies what may be paid into a new
 * Reward. After that, fixedUpdate only previews the multiplied coins, while the video answer, the
 * gain button and the back key all end in TakeReward and CloseOnce. Those two are static and work
 * on the Reward alone, so they still run when the window has been destroyed, and its paid and
 * closed flags turn repeated calls into no-ops.
 */
#include "windows/result/UIGameResultWindow.h"

#include <cmath>
#include <cstdio>

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/MapMgr.h"
#include "data/tables/SkillMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/template/Binder.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/result/RewardPay.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace {

constexpr char kVideoTag[] = "GameResultWindow";

// Without a unit manager the amount falls back to its plain ToString text, so a label is still
// filled.
std::string Digits(const Foundation::Long2& value) {
  UnitConvertMgr* units = UnitConvertMgr::Instance();
  return units ? units->GetIntValue(value, 0) : value.ToString();
}

// Null when the manager is missing or holds no player yet. GetPlayer is tested first because
// player() returns a reference and cannot report absence.
Player* LoadedPlayer() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? &players->player() : nullptr;
}

bool OwnsAllAdsRemoval() {
  const Player* player = LoadedPlayer();
  return player && player->noAllAds;
}

void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.get()) o->setActive(active);
}

// A component is switched through the scene object that carries it. For a Handle<SceneObject> the
// overload above is chosen, since a plain function wins over an equally good template.
template <class C>
void SetActive(const engine::Handle<C>& component, bool active) {
  if (C* c = component.get()) c->sceneObject().setActive(active);
}

void SetText(const engine::Handle<MyText>& text, const std::string& value) {
  if (MyText* t = text.get()) t->setText(value);
}

}  // namespace

// ---- sectors

int UIGameResultWindow::SectorOf(float degrees) {
  // fmod keeps the sign of its input, so negative angles are lifted by one turn: -10 becomes 350,
  // which is sector 4.
  float a = std::fmod(degrees, 360.f);
  if (a < 0.f) a += 360.f;
  if (a > 20.5f && a <= 27.f) return 0;
  if (a > 12.8f && a <= 20.5f) return 1;
  if (a > 4.5f && a <= 12.8f) return 2;
  // Sector 3 straddles zero, hence the "or". Once it is ruled out, only angles above 27 and up to
  // 355.5 remain, so the tests below need just their lower bounds. A wheel at -27 reads as 333 and
  // lands in sector 6.
  if (a <= 4.5f || a > 355.5f) return 3;
  if (a > 347.2f) return 4;
  if (a > 339.5f) return 5;
  if (a >= 333.f) return 6;
  // Angles between 27 and 333 lie outside the dial and count as sector 0, so the result is a valid
  // index for any finite angle.
  return 0;
}

UIGameResultWindow::Sectors UIGameResultWindow::ParseSectors(const std::string& trunRewardTimes) {
  Sectors sectors;
  // The defaults go in first, so an empty or missing piece keeps x1 in both arrays: "2,3,,5" gives
  // 2, 3, 1, 5, 1, 1, 1.
  sectors.times.fill(1);
  sectors.labels.fill("x1");
  size_t start = 0;
  for (int k = 0; k < kSectorCount && start <= trunRewardTimes.size(); ++k) {
    const size_t comma = trunRewardTimes.find(',', start);
    const std::string piece =
        trunRewardTimes.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!piece.empty()) {
      int value = 0;
      if (std::sscanf(piece.c_str(), "%d", &value) == 1) sectors.times[static_cast<size_t>(k)] = value;
      sectors.labels[static_cast<size_t>(k)] = "x" + piece;
    }
    if (comma == std::string::npos) break;
    // After a trailing comma start equals the text's size, which the loop condition still allows;
    // substr then returns an empty piece and the default stays.
    start = comma + 1;
  }
  return sectors;
}

std::string UIGameResultWindow::BeatenShare(int playerIndex, int rows) {
  // Guards the division below; an empty board counts as having beaten everyone.
  if (rows <= 0) return "100.0%";
  const float n = static_cast<float>(rows);
  // The index is zero-based, so the first of ten gets (10 - 1) / 10 = 90.0% and the last 0.0%. An
  // index of -1 turns the subtracted rank into 0 and yields 100.0% without a special case.
  const float p = (n - static_cast<float>(playerIndex + 1)) / n * 100.f;
  char out[32];
  std::snprintf(out, sizeof out, "%.1f%%", static_cast<double>(p));
  return out;
}

// ---- lifecycle

void UIGameResultWindow::awake() {
  UIWindow::awake();
  if (engine::RectTransform* bg = _bgRect.get()) {
    OpenAnimation.push_back(
        std::make_shared<MoveUpFromDownAnimation>(bg, engine::Ease::Linear, kMoveSeconds));
    CloseAnimation.push_back(
        std::make_shared<MoveDownAnimaiton>(bg, 1.f, engine::Ease::Linear, kMoveSeconds));
  }
  if (engine::RectTransform* wheel = _trunRectTrans.get()) {
    // Linear easing with an endless yoyo swings the wheel at constant speed, one second each way,
    // so a sector stays under the pointer in proportion to its width.
    _idleSpinAnim = engine::tween::localRotate(*wheel, engine::Vector3(0.f, 0.f, kSwingAngle), kSwingSeconds)
                        .setEase(engine::Ease::Linear)
                        .setLoops(-1, engine::LoopType::Yoyo);
  }
  // The dispatcher outlives this window, so onDestroy has to remove a listener made from the same
  // method and object.
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_IAP_NoAllAds,
                                           Listener::of<&UIGameResultWindow::OnNoAllAds>(this));
  // Any close, not only the buttons': the road must not wait for a window that is gone.
  engine::Handle<UIGameResultWindow> self(this);
  OnClose.addListener([self] {
    if (UIGameResultWindow* window = self.get())
      if (window->_reward) CloseOnce(window->_reward, false);
  });
}

void UIGameResultWindow::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_IAP_NoAllAds,
                           Listener::of<&UIGameResultWindow::OnNoAllAds>(this));
  UIWindow::onDestroy();
}

void UIGameResultWindow::Open() {
  UIWindow::Open();
  if (const Player* player = LoadedPlayer()) {
    // The map announced follows the player's own pveLv, not the level in the result data. With no
    // player loaded, no event is raised.
    GameMapChangeArgs change(EnumEventType::Event_Game_MapChange,
                             MapMgr::Instance()->GetMapById(player->pveLv + 1));
    EventDispatcher::Instance()->TriggerEvent(change);
  }
}

void UIGameResultWindow::InitWindow(const std::any& arg) {
  // The pointer form of any_cast returns null for a wrong type instead of throwing, so a bad
  // argument is left before any field changes.
  const auto* data = std::any_cast<std::shared_ptr<GameOverData>>(&arg);
  if (!data || !*data) return;
  // The plain reward is held back for 2.5 s while the video button is left as it is. OnBackKey
  // reads this same active state, so the key waits too.
  SetActive(_gainBtn, false);
  engine::Handle<UIGameResultWindow> self(this);
  Foundation::Timer::Instance()
      ->Register(kGainDelaySeconds,
                 [self](std::vector<std::any>&) {
                   if (UIGameResultWindow* window = self.get()) SetActive(window->_gainBtn, true);
                 })
      .AddTo(&sceneObject());
  // The order matters from here: FillRewards reads the level from _resultData and sets the
  // amounts, and FillSectors sets the multipliers, before the Reward below copies them.
  _resultData = *data;
  FillLeaderboard();
  FillRewards();
  FillSectors();
  ShowRemoveAdButton();
  // Each opening gets its own record, so a late video answer from an earlier one still sees the
  // flags and amounts it was started with.
  _reward = std::make_shared<Reward>();
  _reward->money = _rewardMoney;
  _reward->diamonds =
      _curMap ? Foundation::Long2(std::string_view(_curMap->diamondReward)) : Foundation::Long2();
  _reward->isUnlockSkill = _isUnlockSkill;
  // ParseSectors returns exactly kSectorCount entries, the size of this array, so the index stays
  // in range.
  for (size_t k = 0; k < _reward->times.size(); ++k) _reward->times[k] = _trunTableTimes[k];
}

void UIGameResultWindow::FillLeaderboard() {
  const Player* player = LoadedPlayer();
  if (!player) return;
  // Stays -1 when no row is marked as the player, which BeatenShare turns into 100.0%. Null rows
  // are skipped in the search but still count in the total.
  int index = -1;
  const auto& rows = player->starRankingDatas;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] && rows[i]->isPlayer) {
      index = static_cast<int>(i);
      break;
    }
  }
  const std::string share = BeatenShare(index, static_cast<int>(rows.size()));
  if (MyText* text = _descText.get()) {
    engine::Handle<MyText> handle(text);
    // The share is fixed now, but the sentence around it is looked up whenever the action runs.
    // The action holds a handle, so it does nothing once the text is gone.
    text->SetFontAction([handle, share] {
      if (MyText* shown = handle.get()) shown->setText(rewardpay::FormatText(kPercentTextId, share));
    });
  }
}

void UIGameResultWindow::FillRewards() {
  _curMap = MapMgr::Instance()->GetMapById(_resultData->lv);
  _nextMap = MapMgr::Instance()->GetMapById(_resultData->lv + 1);
  _rewardMoney = _curMap ? Foundation::Long2(std::string_view(_curMap->moneyReward)) : Foundation::Long2();
  SetText(_moneyText, Digits(_rewardMoney));
  // The level after the finished one decides the second reward: if it brings a skill, the skill
  // panel replaces the diamonds, and TakeReward then pays no diamonds either.
  _isUnlockSkill = _nextMap && _nextMap->skillType != SkillType::none;
  SetActive(_diamondGo, !_isUnlockSkill);
  SetActive(_unlockSkillGo, _isUnlockSkill);
  if (_isUnlockSkill) {
    auto skill = SkillMgr::Instance()->GetSkillConfig(_nextMap->skillType, 1);
    if (skill) {
      if (engine::Image* icon = _skillIcon.get()) {
        icon->setSprite(AssetHelper::GetSkillIcon(skill->icon));
        // Without a sprite the image is disabled rather than left showing an empty picture.
        icon->setEnabled(icon->sprite() != nullptr);
      }
      if (MyText* name = _skillName.get()) name->SetText(skill->nameId);
    }
    // SetText takes a text id, while setText, differing only in case, takes a finished string.
    if (MyText* desc = _rewardDescText.get()) desc->SetText(kSkillTextId);
  } else {
    SetText(_diamondText, Digits(_curMap ? Foundation::Long2(std::string_view(_curMap->diamondReward))
                                         : Foundation::Long2()));
    if (MyText* desc = _rewardDescText.get()) desc->SetText(kDiamondTextId);
  }
}

void UIGameResultWindow::FillSectors() {
  const auto& income = IncomeConfigMgr::Instance()->IncomeConfig();
  // Without an income row the text is empty and all sectors pay x1.
  const Sectors sectors = ParseSectors(income ? income->trunRewardTimes : std::string());
  _trunTableTimes.assign(sectors.times.begin(), sectors.times.end());
  // Stops at the shorter of the two lists, so a prefab with fewer or more than seven labels stays
  // in bounds.
  for (size_t k = 0; k < _trunItemTexts.size() && k < sectors.labels.size(); ++k)
    SetText(_trunItemTexts[k], sectors.labels[k]);
}

void UIGameResultWindow::ShowRemoveAdButton() {
  const GameGuideCtrl* guide = GameGuideCtrl::Instance();
  // The offer needs both an account without the removal and a finished guide step; a missing guide
  // controller keeps it hidden.
  SetActive(_removeAdBtn,
            !OwnsAllAdsRemoval() && guide && guide->CheckComplete(GuideType::UnlockBattery_103));
}

void UIGameResultWindow::OnNoAllAds(BaseEventArgs&) {
  // Reads the player's flag rather than the event's arguments, so the flag has to be set before
  // the event is raised.
  SetActive(_removeAdBtn, !OwnsAllAdsRemoval());
}

void UIGameResultWindow::fixedUpdate() {
  // Empty until InitWindow has accepted a result. After that there are seven entries, which covers
  // every index SectorOf returns.
  if (_trunTableTimes.empty()) return;
  nowWeightId = SectorOf(WheelAngle());
  nowMoney = _rewardMoney * _trunTableTimes[static_cast<size_t>(nowWeightId)];
  std::string shown = Digits(nowMoney);
  // Rewrites the label only when its text changes. With 100 coins, it goes from 200 to 300 as the
  // wheel passes from an x2 to an x3 sector, and neighbours with equal multipliers cause no
  // update.
  if (shown == _btnMoneyShown) return;
  _btnMoneyShown = shown;
  SetText(_btnMoneyText, _btnMoneyShown);
}

float UIGameResultWindow::WheelAngle() const {
  const engine::RectTransform* wheel = _trunRectTrans.get();
  // A missing wheel reads as 0 degrees, which is sector 3.
  return wheel ? wheel->localEulerAngles().z : 0.f;
}

engine::Vector3 UIGameResultWindow::WorldOf(const engine::Handle<engine::Image>& image) const {
  const engine::Image* i = image.get();
  return i ? i->transform().position() : engine::Vector3::zero();
}

// ---- rewards

void UIGameResultWindow::OnVedioBtnClick() {
  // Ignores the tap before a result is set and after the reward is settled, so no video starts
  // that could pay nothing.
  if (!_reward || _reward->paid || _reward->closed) return;
  // The multiplier is settled at the tap. The wheel may keep swinging during the video, and
  // reading it in the answer would pay another sector than the one chosen.
  _weightId = SectorOf(WheelAngle());
  const int times = _reward->times[static_cast<size_t>(_weightId)];
  // The answer captures only copies and the shared Reward, never the window. The image positions
  // are read now for the same reason.
  std::shared_ptr<Reward> reward = _reward;
  const engine::Vector3 moneyFrom = WorldOf(_moneyImg);
  const engine::Vector3 diamondFrom = WorldOf(_diamondImg);
  IAAMgr::Instance()->ShowRewardedVideo(kVideoTag, [reward, times, moneyFrom, diamondFrom](bool success) {
    // A failed video leaves the reward unpaid and the window open, so the player can try again or
    // take the plain one. The paid test drops a second answer, or one that arrives after the gain
    // button.
    if (!success || reward->paid) return;
    if (!OwnsAllAdsRemoval())
      PlatformFactory::Instance()->TAEventPropertie("qv_ad_show",
                                                    PlatformFactory::Properties{{"ad_pos", "galaxy"}});
    TakeReward(reward, times, moneyFrom, diamondFrom);
  });
  // Counts the tap itself, whatever the video's outcome.
  IAAMgr::Instance()->TrackRewardButtonClick(kVideoTag);
}

void UIGameResultWindow::OnGainBtnClick() {
  if (!_reward) return;
  // The plain reward is the table amount times 1; the wheel is not consulted.
  TakeReward(_reward, 1, WorldOf(_moneyImg), WorldOf(_diamondImg));
}

bool UIGameResultWindow::OnBackKey() {
  const MyButton* gain = _gainBtn.get();
  // Goes through the gain button's own handler, so the key pays and closes exactly as a tap would.
  if (gain && gain->sceneObject().activeSelf()) OnGainBtnClick();
  return true;
}

void UIGameResultWindow::OnRemoveAdBtnClick() {
  if (UIController* ui = UIController::Instance())
    ui->OpenPopup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
}

void UIGameResultWindow::TakeReward(const std::shared_ptr<Reward>& reward, int moneyTimes,
                                    engine::Vector3 moneyFrom, engine::Vector3 diamondFrom) {
  if (!reward->paid) {
    // Set before paying, so anything Pay triggers that leads back here finds the reward already
    // taken.
    reward->paid = true;
    const Player* player = LoadedPlayer();
    // The fly-in starts at pveLv 6; without a player the coins are paid without it.
    const bool flyIn = player && player->pveLv > kFlyInAboveLevel;
    // Only the coins are multiplied: 100 coins and 20 diamonds on an x3 sector pay 300 coins and
    // 20 diamonds.
    rewardpay::Pay(CoinType::money, reward->money * moneyTimes, flyIn, moneyFrom);
    if (!reward->isUnlockSkill) rewardpay::Pay(CoinType::diamond, reward->diamonds, flyIn, diamondFrom);
  }
  // Runs even if the reward was already paid; the closed flag decides on its own whether anything
  // is left to do.
  CloseOnce(reward, true);
}

void UIGameResultWindow::CloseOnce(const std::shared_ptr<Reward>& reward, bool closeWindow) {
  if (reward->closed) return;
  // Has to precede the close request: closing fires OnClose, whose listener calls CloseOnce again,
  // and without the flag the event would be raised twice.
  reward->closed = true;
  if (closeWindow)
    if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGameResultWindow>();
  CloseResultWindowArgs closed(EnumEventType::Event_Close_ResultWindow);
  EventDispatcher::Instance()->TriggerEvent(closed);
}

void UIGameResultWindow::Bind(engine::Binder<UIGameResultWindow>& b) {
  // The class assigns none of these handles itself, which is why its code checks each for null
  // before using it.
  b.field("_bgRect", &UIGameResultWindow::_bgRect)
      .field("_descText", &UIGameResultWindow::_descText)
      .field("_skillIcon", &UIGameResultWindow::_skillIcon)
      .field("_diamondGo", &UIGameResultWindow::_diamondGo)
      .field("_diamondText", &UIGameResultWindow::_diamondText)
      .field("_diamondImg", &UIGameResultWindow::_diamondImg)
      .field("_moneyText", &UIGameResultWindow::_moneyText)
      .field("_moneyImg", &UIGameResultWindow::_moneyImg)
      .field("_vedioBtn", &UIGameResultWindow::_vedioBtn)
      .field("_btnMoneyText", &UIGameResultWindow::_btnMoneyText)
      .field("_gainBtn", &UIGameResultWindow::_gainBtn)
      .field("_unlockSkillGo", &UIGameResultWindow::_unlockSkillGo)
      .field("_rewardDescText", &UIGameResultWindow::_rewardDescText)
      .field("_skillName", &UIGameResultWindow::_skillName)
      .field("_trunRectTrans", &UIGameResultWindow::_trunRectTrans)
      .field("_trunItemTexts", &UIGameResultWindow::_trunItemTexts)
      .field("_removeAdBtn", &UIGameResultWindow::_removeAdBtn);
  b.method("OnVedioBtnClick", &UIGameResultWindow::OnVedioBtnClick)
      .method("OnGainBtnClick", &UIGameResultWindow::OnGainBtnClick)
      .method("OnRemoveAdBtnClick", &UIGameResultWindow::OnRemoveAdBtnClick);
}
