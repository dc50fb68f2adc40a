/*
 * Runs a rating popup while the game clock is stopped and stores the answer in the player's
 * record. InitWindow notes that the question was asked and sets the time scale to 0. Once the
 * panel has opened, PlayStarAnim starts a timer whose FillStep lights the stars in turn and, at
 * the last one, hands over to the Blink routine. The star, confirm and close handlers store an
 * answer and request the close.
 */
#include "windows/popups/UIGoodReputationWindow.h"

#include <algorithm>

#include "core/NTPDate.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTweens.h"
#include "platform/PlatformFactory.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"

namespace {

constexpr int kConfirmedAnswer = 5;

// Covers a missing manager and a missing record at once, so callers need a single null check.
Player* RecordOrNull() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? &players->player() : nullptr;
}

}  // namespace

void UIGoodReputationWindow::awake() {
  UIPopup::awake();
  OpenAnimation.push_back(std::make_shared<ScaleInOutAnimation>(_bgRect.get(), 0.f, 1.f, engine::Ease::Linear,
                                                                UIAnimationSpeed::FASTER));
  engine::Handle<UIGoodReputationWindow> self(this);
  auto on = [self](MyButton* button, void (UIGoodReputationWindow::*action)()) {
    if (!button) return;
    button->onClick.addListener([self, action] {
      if (UIGoodReputationWindow* window = self.get()) (window->*action)();
    });
  };
  on(_closeBtn.get(), &UIGoodReputationWindow::OnCloseBtnClick);
  on(_confirmBtn.get(), &UIGoodReputationWindow::OnConfirmBtnClick);
  if (_bg) {
    // The backdrop carries a plain engine Button and not a MyButton, so the helper above cannot
    // wire it.
    if (auto* backdrop = _bg->sceneObject().getComponent<engine::Button>())
      backdrop->onClick.addListener([self] {
        if (UIGoodReputationWindow* window = self.get()) window->OnCloseBtnClick();
      });
  }
  for (const auto& star : _starList) {
    MyButton* button = star.get();
    if (!button) continue;
    // Positions here match those in _starList only while no star button is missing; OnStarBtnClick
    // compares its index with them.
    _starImgList.emplace_back(button->getComponent<engine::Image>());
    // This listener only ends the blinking; the answer is the work of OnStarBtnClick, which Bind
    // exposes by name.
    on(button, &UIGoodReputationWindow::StopBlink);
  }
  // Any close gives the time back, the back key's included.
  OnClose.addListener([] { engine::Time::setTimeScale(1.f); });
  // The intro starts once the panel has scaled in.
  AfterOpen.addListener([self] {
    if (UIGoodReputationWindow* window = self.get()) window->PlayStarAnim();
  });
}

void UIGoodReputationWindow::InitWindow(const std::any& arg) {
  UIPopup::InitWindow(arg);
  if (Player* player = RecordOrNull()) {
    // Reset before anything is chosen, so a close that bypasses the handlers below leaves 0 as
    // well.
    player->pingFenNum = 0;
    player->isPingFenDay = true;
    player->pingFenCount += 1;
    Foundation::NTPDate* clock = Foundation::NTPDate::Instance();
    // Falls back to the manager's own time when there is no NTP clock. The manager cannot be null
    // here, as RecordOrNull has just gone through it.
    player->lastPingFenDate = clock ? clock->Date() : PlayerMgr::Instance()->Now();
  }
  // Ends a blink left from an earlier showing and makes the stars opaque again.
  StopBlink();
  engine::Time::setTimeScale(0.f);
}

void UIGoodReputationWindow::SetAnswer(int answer) {
  if (Player* player = RecordOrNull()) player->pingFenNum = answer;
}

void UIGoodReputationWindow::OnCloseBtnClick() {
  SetAnswer(0);
  // Set here as well as in the OnClose listener, so the clock runs again even before the close is
  // carried out.
  engine::Time::setTimeScale(1.f);
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGoodReputationWindow>();
}

void UIGoodReputationWindow::OnConfirmBtnClick() {
  // Stored before the comment prompt is requested, so the answer does not depend on what the
  // prompt does.
  SetAnswer(kConfirmedAnswer);
  PlatformFactory::Instance()->showComment();
  engine::Time::setTimeScale(1.f);
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGoodReputationWindow>();
}

void UIGoodReputationWindow::OnStarBtnClick(int index) {
  // Lights the stars up to the chosen one: index 2 fills positions 0, 1 and 2 and empties the
  // rest.
  for (size_t k = 0; k < _starImgList.size(); ++k)
    if (engine::Image* star = _starImgList[k].get())
      star->setSprite(static_cast<int>(k) <= index ? _hadStarImg : _notStarImg);
  SetAnswer(index + 1);
  OnConfirmBtnClick();
  // The confirm step has just stored 5, so every star leads to the shop.
  Player* player = RecordOrNull();
  if (player && player->pingFenNum > 3)
    if (UIController* ui = UIController::Instance()) ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup);
}

void UIGoodReputationWindow::PlayStarAnim() {
  // Each star starts empty and at scale zero, so that FillStep has something to grow.
  for (const auto& handle : _starImgList) {
    if (engine::Image* star = handle.get()) {
      star->setSprite(_notStarImg);
      star->transform().setLocalScale(engine::Vector3::zero());
    }
  }
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) {
    // An earlier timer has to go first, since two at once would both advance _fillCounter.
    if (_startTimer) timers->DestroyTimer(_startTimer, false);
    // One below the first position, so the first step lands on star 0.
    _fillCounter = -1;
    engine::Handle<UIGoodReputationWindow> self(this);
    // Asks for one tick per star: five stars mean five ticks, 0.3 seconds apart.
    _startTimer = timers
                      ->Register("playStar", kFillInterval, static_cast<int>(_starImgList.size()), true,
                                 [self](std::vector<std::any>&) {
                                   if (UIGoodReputationWindow* window = self.get()) window->FillStep();
                                 })
                      .AddTo(&sceneObject());
  }
  // Repeats the stop from InitWindow, so the game stays paused even if the scale was changed while
  // the panel opened.
  engine::Time::setTimeScale(0.f);
}

void UIGoodReputationWindow::FillStep() {
  if (_starImgList.empty()) return;
  const int last = static_cast<int>(_starImgList.size()) - 1;
  // Capped at the last star: with five stars the counter runs from 0 to 4, and an extra tick stays
  // on 4.
  _fillCounter = std::min(_fillCounter + 1, last);
  if (engine::Image* star = _starImgList[static_cast<size_t>(_fillCounter)].get()) {
    star->setSprite(_hadStarImg);
    // Runs on unscaled time, as a time scale of 0 would freeze it. It lasts as long as one tick,
    // so a star reaches full size about when the next begins.
    engine::tween::scale(star->transform(), 1.f, kFillInterval).setUpdate(true);
  }
  if (_fillCounter < last) return;
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(_startTimer, false);
  // Comes before the start of the routine, so that _imageSeq does not lose track of a Blink
  // already running.
  StopBlink();
  _imageSeq = startRoutine(Blink());
}

engine::Routine UIGoodReputationWindow::Blink() {
  // The loop has no exit of its own and runs until StopBlink stops the routine. The target alpha i
  // % 2 goes 1, 0, 1, 0, so the first pass leaves opaque stars as they are.
  for (int i = 1;; ++i) {
    for (const auto& handle : _starImgList)
      if (engine::Image* star = handle.get())
        engine::tween::fade(*star, static_cast<float>(i % 2), kBlinkFade).setUpdate(true);
    // Real time again because of the stopped clock; 0.5 seconds outlasts the 0.4 second fade, so
    // one fade can finish before the next starts.
    co_await engine::WaitSecondsRealtime{kBlinkPause};
  }
}

// May be called with no blink running. The colour is reset in either case, because a routine
// stopped in mid-cycle can leave the stars faint.
void UIGoodReputationWindow::StopBlink() {
  if (_imageSeq) {
    stopRoutine(*_imageSeq);
    _imageSeq.reset();
  }
  for (const auto& handle : _starImgList)
    if (engine::Image* star = handle.get()) star->setColor(engine::Color(1.f, 1.f, 1.f, 1.f));
}

void UIGoodReputationWindow::Bind(engine::Binder<UIGoodReputationWindow>& b) {
  b.field("_bg", &UIGoodReputationWindow::_bg)
      .field("_bgRect", &UIGoodReputationWindow::_bgRect)
      .field("_closeBtn", &UIGoodReputationWindow::_closeBtn)
      .field("_hadStarImg", &UIGoodReputationWindow::_hadStarImg)
      .field("_notStarImg", &UIGoodReputationWindow::_notStarImg)
      .field("_starList", &UIGoodReputationWindow::_starList)
      .field("_confirmBtn", &UIGoodReputationWindow::_confirmBtn)
      .method("OnStarBtnClick", &UIGoodReputationWindow::OnStarBtnClick)
      .method("PlayStarAnim", &UIGoodReputationWindow::PlayStarAnim)
      .method("OnCloseBtnClick", &UIGoodReputationWindow::OnCloseBtnClick)
      .method("OnConfirmBtnClick", &UIGoodReputationWindow::OnConfirmBtnClick);
}
