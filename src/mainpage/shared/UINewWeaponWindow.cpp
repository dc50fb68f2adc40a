/*
 * Runs the popup that announces a new weapon or, when a locked skill has become available, that
 * skill. Each showing starts in InitWindow, which restarts the stay timer, picks one of the two
 * forms and fills in the texts. The confirm button, a tap on the background and the timer all end
 * in OnConfirmBtnClick, where the `_open` flag lets the first one through. Closing announces the
 * icon's position by event and, for a skill, has the player's skill list refreshed.
 */
#include "mainpage/shared/UINewWeaponWindow.h"

#include <vector>

#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/SkillMgr.h"
#include "engine/animation/Ease.h"
#include "engine/template/Binder.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"

namespace {

std::string Text(int id) {
  LanguageCtrl* language = LanguageCtrl::Instance();
  return language ? language->GetLanguageById(id) : std::string();
}

}  // namespace

void UINewWeaponWindow::awake() {
  UIWindow::awake();
  if (engine::RectTransform* box = _bgRect.get())
    OpenAnimation.push_back(std::make_shared<ScaleInOutAnimation>(box, 0.f, 1.f, engine::Ease::Linear, 0.3f));
  // The listeners hold a handle and not `this`, so a click arriving after the window is destroyed
  // does nothing.
  engine::Handle<UINewWeaponWindow> self(this);
  auto confirm = [self] {
    if (UINewWeaponWindow* window = self.get()) window->OnConfirmBtnClick();
  };
  if (engine::Button* button = _confirmBtn.get()) button->onClick.addListener(confirm);
  if (engine::RectTransform* all = _bgAll.get()) {
    engine::Button* tapAnywhere = all->sceneObject().getComponent<engine::Button>();
    // The background gets a button if it has none, so a tap outside the box confirms as well.
    if (!tapAnywhere) tapAnywhere = all->sceneObject().addComponent<engine::Button>();
    tapAnywhere->onClick.addListener(confirm);
  }
}

void UINewWeaponWindow::InitWindow(const std::any& /*arg*/) {
  _open = true;
  // A timer left from an earlier showing would otherwise close this one too soon.
  DestroyTimer();
  engine::Handle<UINewWeaponWindow> self(this);
  _timer = Foundation::Timer::Instance()
               ->Register(_stayTime,
                          [self](std::vector<std::any>&) {
                            UINewWeaponWindow* window = self.get();
                            if (!window) return;
                            // Cleared first, so that DestroyTimer, reached through the confirm,
                            // does not try to destroy the timer that is just firing.
                            window->_timer = {};
                            window->OnConfirmBtnClick();
                          })
               .AddTo(&sceneObject());
  // Has to come before ShowTexts, which relies on both the flag and the `_skillConfig` set by this
  // call.
  _isUnlockSkill = IsUnlockSkill();
  if (engine::SceneObject* skill = _skillGo.get()) skill->setActive(_isUnlockSkill);
  ShowTexts();
}

void UINewWeaponWindow::ShowTexts() {
  if (engine::Text* title = _titleText.get())
    title->setText(Text(_isUnlockSkill ? kSkillTitle : kWeaponTitle));
  if (engine::Text* tips = _tipsText.get()) tips->setText(Text(_isUnlockSkill ? kSkillTips : kWeaponTips));
  // The weapon form ends here; the skill's icon and name keep their old content, hidden with
  // `_skillGo`.
  if (!_isUnlockSkill || !_skillConfig) return;
  if (engine::Image* icon = _skillIcon.get()) icon->setSprite(AssetHelper::GetSkillIcon(_skillConfig->icon));
  if (engine::Text* name = _skillName.get()) name->setText(Text(_skillConfig->nameId));
}

bool UINewWeaponWindow::IsUnlockSkill() {
  _skillConfig = nullptr;
  PlayerMgr* players = PlayerMgr::Instance();
  const SkillMgr* skills = SkillMgr::Instance();
  if (!players || !players->GetPlayer() || !skills) return false;
  const Player& player = players->player();
  // The first match in list order wins, and just the first config row of a skill counts. At pveLv
  // 5 a locked skill with unlockMapId 5 qualifies, while one with 6 is passed over.
  for (const auto& entry : player.skillsNewBorn) {
    if (!entry || entry->state != SkillUseState::Lock) continue;
    auto rows = skills->SkillConfigDictNewBorn().find(entry->typeId);
    if (rows == skills->SkillConfigDictNewBorn().end() || rows->second.empty() || !rows->second.front())
      continue;
    if (rows->second.front()->unlockMapId > player.pveLv) continue;
    _skillConfig = rows->second.front();
    return true;
  }
  return false;
}

void UINewWeaponWindow::OnConfirmBtnClick() {
  if (!_open) return;  // a tap and the timer in one frame close once
  // Lowered before the event goes out, so a listener that leads back here cannot close the window
  // twice.
  _open = false;
  // Read while the window is still open; without an icon the window's own position is sent.
  const engine::Vector3 from = _iconTrans ? _iconTrans->position() : transform().position();
  EventArgsOne<engine::Vector3> closed(EnumEventType::Event_NewWeapon_Close, from);
  EventDispatcher::Instance()->TriggerEvent(closed);
  if (_isUnlockSkill)
    if (PlayerMgr* players = PlayerMgr::Instance()) players->InitSkillListNewBorn();
  DestroyTimer();
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UINewWeaponWindow>();
}

void UINewWeaponWindow::DestroyTimer() {
  if (!_timer) return;
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(_timer, false);
  _timer = {};
}

void UINewWeaponWindow::Bind(engine::Binder<UINewWeaponWindow>& b) {
  // The quoted names are the keys the binder matches, so they must change together with the data
  // that uses them.
  b.field("_bgAll", &UINewWeaponWindow::_bgAll)
      .field("_bgRect", &UINewWeaponWindow::_bgRect)
      .field("_confirmBtn", &UINewWeaponWindow::_confirmBtn)
      .field("_stayTime", &UINewWeaponWindow::_stayTime)
      .field("_iconTrans", &UINewWeaponWindow::_iconTrans)
      .field("_skillGo", &UINewWeaponWindow::_skillGo)
      .field("_skillIcon", &UINewWeaponWindow::_skillIcon)
      .field("_skillName", &UINewWeaponWindow::_skillName)
      .field("_titleText", &UINewWeaponWindow::_titleText)
      .field("_tipsText", &UINewWeaponWindow::_tipsText)
      .method("OnConfirmBtnClick", &UINewWeaponWindow::OnConfirmBtnClick);
}
