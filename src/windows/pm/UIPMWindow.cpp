/*
 * Wires the buttons of a test panel to direct changes of the player's state. The handlers do not
 * depend on one another: they edit the PlayerMgr record or its switches, and the level handlers
 * also finish the running level through GameCtrl. Level entry goes from InitWindow, which fills
 * the list and the input field from the current level, to OnPassLvOK, which checks the typed text
 * before writing it.
 */
#include "windows/pm/UIPMWindow.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "engine/template/Binder.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/pm/UIMainPage_PM.h"

namespace {

// Shared by the money and the diamond button, so a change here alters both grants.
const Foundation::Long2 kGrant(9999, 3);

// Dereferences without a check, so the panel may only be used once PlayerMgr exists.
PlayerMgr& Players() {
  return *PlayerMgr::Instance();
}

// The event object lives on the stack for this call only, so a listener must not keep a reference
// to it.
void Raise(EnumEventType type) {
  BaseEventArgs args(type);
  EventDispatcher::Instance()->TriggerEvent(args);
}

// Both callers change the level before calling this; without a GameCtrl that change is all that
// happens.
void FinishLevel() {
  if (GameCtrl* game = GameCtrl::Instance()) game->StarBoomEnd();
}

}  // namespace

std::optional<int> UIPMWindow::TypedLevel(const std::string& text) {
  int level = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, level);
  // The whole text has to be consumed: "12" gives 12, while "12a", " 12", "+12" and an empty text
  // give nothing. A number too large for int comes back as an error, and 0 or a negative one fails
  // the last test.
  if (error != std::errc() || stop != end || level < 1) return std::nullopt;
  return level;
}

void UIPMWindow::awake() {
  UIWindow::awake();
  // One duration for both slides, so the panel leaves as fast as it came.
  constexpr float kSlide = UIAnimationSpeed::NORMAL;
  OpenAnimation.push_back(
      std::make_shared<MoveUpFromDownAnimation>(_bgRect.get(), engine::Ease::Linear, kSlide));
  CloseAnimation.push_back(
      std::make_shared<MoveDownAnimaiton>(_bgRect.get(), 1.f, engine::Ease::Linear, kSlide));
  engine::Handle<UIPMWindow> self(this);
  // Skips a null button, and each listener looks the window up through the handle, so a late click
  // on a destroyed window has no effect.
  auto on = [self](MyButton* button, void (UIPMWindow::*action)()) {
    if (!button) return;
    button->onClick.addListener([self, action] {
      if (UIPMWindow* window = self.get()) (window->*action)();
    });
  };
  on(_passLvBtn.get(), &UIPMWindow::OnPassLv);
  on(_passLvOKBtn.get(), &UIPMWindow::OnPassLvOK);
  on(_addMoneyBtn.get(), &UIPMWindow::OnAddMoney);
  on(_addDiamondBtn.get(), &UIPMWindow::OnAddDiamond);
  on(_unlockSkillBtn.get(), &UIPMWindow::OnUnlockSkill);
  on(_closeMusicBgBtn.get(), &UIPMWindow::OnCloseMusicBg);
  on(_closeAutoBtn.get(), &UIPMWindow::OnCloseAuto);
  on(_closeUnlockBallAnimBtn.get(), &UIPMWindow::OnCloseUnlockBallAnim);
  on(_closeUIBtn.get(), &UIPMWindow::OnCloseUI);
  on(_closeBtn.get(), &UIPMWindow::OnCloseBtnClick);
  if (engine::Dropdown* levels = _lvDrop.get())
    levels->onValueChanged.addListener([self](int index) {
      if (UIPMWindow* window = self.get()) window->OnLvChanged(index);
    });
}

void UIPMWindow::InitWindow(const std::any&) {
  const int level = Players().player().pveLv;
  if (engine::Dropdown* levels = _lvDrop.get()) {
    levels->clearOptions();
    std::vector<std::string> ids;
    // A null map is listed as 0 instead of being left out, so the entries after it keep their
    // positions.
    for (const auto& map : MapMgr::Instance()->AllMaps()) ids.push_back(std::to_string(map ? map->id : 0));
    levels->addOptions(ids);
    // Levels count from 1 and list positions from 0, so level 5 selects position 4.
    levels->setValue(level - 1);
  }
  // Suggests the next level: at level 5 the field shows 6.
  if (engine::InputField* typed = _passLvInputText.get()) typed->setText(std::to_string(level + 1));
}

void UIPMWindow::OnPassLv() {
  // Raised before the finish, so StarBoomEnd runs with the new level in place.
  Players().AddPveLv(1);
  FinishLevel();
}

void UIPMWindow::OnPassLvOK() {
  engine::InputField* typed = _passLvInputText.get();
  const std::optional<int> level = typed ? TypedLevel(typed->text()) : std::nullopt;
  // A missing field or an invalid entry leaves the level and the running game untouched.
  if (!level) return;
  // Remembered so that the last step can tell whether the count changed in between; only then is
  // the purge event sent.
  const int before = Players().GetReincarnationCount();
  // Written straight into the record, which is why the upgrade event is raised by hand right
  // after.
  Players().player().pveLv = *level;
  Raise(EnumEventType::Event_MainPage_UpgradePveLv);
  FinishLevel();
  if (Players().GetReincarnationCount() != before) Raise(EnumEventType::Event_Player_PurgeDataEnd);
}

void UIPMWindow::OnAddMoney() {
  Players().AddCoin(CoinType::money, kGrant);
}

void UIPMWindow::OnAddDiamond() {
  Players().AddCoin(CoinType::diamond, kGrant);
}

void UIPMWindow::OnUnlockSkill() {
  // Collected first and unlocked afterwards, so the skills are not being iterated while
  // UnlockSkill may change them.
  std::vector<SkillType> locked;
  for (const auto& skill : Players().player().skills)
    if (skill && skill->state == SkillUseState::Lock) locked.push_back(skill->typeId);
  for (SkillType type : locked) Players().UnlockSkill(type);
}

// The flag records the choice, and the call to the audio controller stops what is playing now.
void UIPMWindow::OnCloseMusicBg() {
  Players().IsOpenMusicBg = false;
  if (auto* audio = PelkFramework::AudioCtrl::Instance()) audio->StopBackgroundMusic();
}

void UIPMWindow::OnCloseAuto() {
  Players().IsOpenAutoBall = false;
}

void UIPMWindow::OnCloseUnlockBallAnim() {
  Players().IsOpenBallAnim = false;
}

void UIPMWindow::OnCloseUI() {
  if (UIController* ui = UIController::Instance()) ui->OpenPage<UIMainPage_PM>(UIPrefabPath::UI_MainPage_PM);
}

void UIPMWindow::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIPMWindow>();
}

// The quoted names are plain strings that the compiler does not check against the members, so a
// typo here shows at run time at the earliest.
void UIPMWindow::Bind(engine::Binder<UIPMWindow>& b) {
  b.field("_bgRect", &UIPMWindow::_bgRect)
      .field("_lvDrop", &UIPMWindow::_lvDrop)
      .field("_closeMusicBgBtn", &UIPMWindow::_closeMusicBgBtn)
      .field("_addMoneyBtn", &UIPMWindow::_addMoneyBtn)
      .field("_addDiamondBtn", &UIPMWindow::_addDiamondBtn)
      .field("_closeBtn", &UIPMWindow::_closeBtn)
      .field("_passLvBtn", &UIPMWindow::_passLvBtn)
      .field("_unlockSkillBtn", &UIPMWindow::_unlockSkillBtn)
      .field("_passLvOKBtn", &UIPMWindow::_passLvOKBtn)
      .field("_passLvInputText", &UIPMWindow::_passLvInputText)
      .field("_closeUIBtn", &UIPMWindow::_closeUIBtn)
      .field("_closeAutoBtn", &UIPMWindow::_closeAutoBtn)
      .field("_closeUnlockBallAnimBtn", &UIPMWindow::_closeUnlockBallAnimBtn)
      .method("OnLvChanged", &UIPMWindow::OnLvChanged);
}
