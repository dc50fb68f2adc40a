/*
 * Shows the player's tasks in two tabs, with money and diamond counters and a countdown to the
 * next UTC midnight. awake wires the toggles, the backdrop and four player events, and onDestroy
 * takes those events off again. InitWindow refreshes the dots, counters and countdown, then picks
 * a tab; a tab choice ends in ShowTab, which records it and rebuilds that tab's list from the
 * player's data. A finished claim comes back as an event, and the window answers by checking the
 * tab's dot and rebuilding its list.
 */
#include "windows/tasks/UITaskWindow.h"

#include <chrono>

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/template/Binder.h"
#include "ui/UIController.h"
#include "windows/BackdropTap.h"
#include "windows/MainPageSlides.h"
#include "windows/PanelScaleIn.h"

namespace {

// Fills the first "{0}" and leaves later ones alone; a text without the mark comes back unchanged.
// The 3 is the length of the mark, so "Left: {0}" with "05:00" gives "Left: 05:00".
std::string Replaced(std::string text, const std::string& value) {
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void ShowAmount(MyText* text, const Foundation::Long2& amount) {
  if (!text) return;
  text->Info().isLockFont = true;
  text->setText(UnitConvertMgr::Instance()->GetIntValue(amount, 0));
}

// The chosen tab's marker and list show; the other's hide.
void ShowTabLook(engine::Toggle* toggle, ScrollRectEx* list, bool chosen) {
  // The marker is switched by hand from the chosen tab, so it stays right even when ShowTab runs
  // without a toggle change.
  if (toggle && toggle->graphic()) toggle->graphic()->sceneObject().setActive(chosen);
  if (list) list->sceneObject().setActive(chosen);
}

}  // namespace

void UITaskWindow::awake() {
  windows::AddPanelScaleIn(*this, _bg.get());
  // The callbacks hold a handle rather than a plain pointer and look the window up on each call,
  // so one that fires after the window is gone does nothing.
  engine::Handle<UITaskWindow> self(this);
  if (engine::Toggle* daily = _dailyToggle.get())
    daily->onValueChanged.addListener([self](bool on) {
      if (UITaskWindow* window = self.get()) window->OnDailyToggle(on);
    });
  if (engine::Toggle* ach = _achToggle.get())
    ach->onValueChanged.addListener([self](bool on) {
      if (UITaskWindow* window = self.get()) window->OnAchToggle(on);
    });
  OnClose.addListener([self] {
    if (UITaskWindow* window = self.get()) window->OnClosePanel();
  });
  windows::CloseOnBackdropTap(_bgAll.get(), this, [self] {
    if (UITaskWindow* window = self.get()) window->OnCloseBtnClick();
  });
  // Taken before RebuildList can lower the list's own viewCount, because this is the number later
  // row counts are compared with. The daily list's value serves both tabs.
  if (ScrollRectEx* daily = _scrollRectExDaily.get()) _viewCount = daily->viewCount;
  EventDispatcher& events = *EventDispatcher::Instance();
  events.AddListener(EnumEventType::Event_Task_Daily_GainReward,
                     Listener::of<&UITaskWindow::UpdateDailyList>(this));
  events.AddListener(EnumEventType::Event_Task_Ach_GainReward,
                     Listener::of<&UITaskWindow::UpdateAchList>(this));
  events.AddListener(EnumEventType::Event_Player_Money, Listener::of<&UITaskWindow::UpdateMoney>(this));
  events.AddListener(EnumEventType::Event_Player_Diamond, Listener::of<&UITaskWindow::UpdateDiamond>(this));
}

// Each removal names the same event, method and object as its registration in awake. A listener
// added there needs its partner here, or the dispatcher would keep calling a destroyed window.
void UITaskWindow::onDestroy() {
  EventDispatcher& events = *EventDispatcher::Instance();
  events.RemoveListener(EnumEventType::Event_Task_Daily_GainReward,
                        Listener::of<&UITaskWindow::UpdateDailyList>(this));
  events.RemoveListener(EnumEventType::Event_Task_Ach_GainReward,
                        Listener::of<&UITaskWindow::UpdateAchList>(this));
  events.RemoveListener(EnumEventType::Event_Player_Money, Listener::of<&UITaskWindow::UpdateMoney>(this));
  events.RemoveListener(EnumEventType::Event_Player_Diamond,
                        Listener::of<&UITaskWindow::UpdateDiamond>(this));
  UIWindow::onDestroy();
}

void UITaskWindow::InitWindow(const std::any& arg) {
  if (RedDotItem* red = _dailyRed.get()) red->Check();
  if (RedDotItem* red = _achRed.get()) red->Check();
  WriteCounters();
  BeginResetCountdown();
  UITaskToggle chosen = _currentToggleType;
  // The pointer form of any_cast gives null for an empty argument or one of another type, and the
  // window then stays on the tab it had last.
  if (const auto* tab = std::any_cast<UITaskToggle>(&arg)) chosen = *tab;
  if (chosen == _currentToggleType) {
    // The tab is already current, so its toggle may have no change to report; calling the handler
    // directly still gets the list rebuilt.
    chosen == UITaskToggle::Daily ? OnDailyToggle(true) : OnAchToggle(true);
    return;
  }
  engine::Toggle* on = chosen == UITaskToggle::Daily ? _dailyToggle.get() : _achToggle.get();
  engine::Toggle* off = chosen == UITaskToggle::Daily ? _achToggle.get() : _dailyToggle.get();
  // Switching off comes first and has no effect on the lists, since the handlers ignore false.
  // Switching on then reaches ShowTab through the listener added in awake.
  if (off) off->setIsOn(false);
  if (on) on->setIsOn(true);
  // With no toggle there is no listener to reach ShowTab, so it is called here.
  if (!on) ShowTab(chosen);
}

void UITaskWindow::OnDailyToggle(bool isOn) {
  if (isOn) ShowTab(UITaskToggle::Daily);
}

void UITaskWindow::OnAchToggle(bool isOn) {
  if (isOn) ShowTab(UITaskToggle::Achievement);
}

void UITaskWindow::ShowTab(UITaskToggle tab) {
  // Recorded before the rebuild, and read by the next InitWindow as the tab to fall back on.
  _currentToggleType = tab;
  ShowTabLook(_dailyToggle.get(), _scrollRectExDaily.get(), tab == UITaskToggle::Daily);
  ShowTabLook(_achToggle.get(), _scrollRectExAch.get(), tab == UITaskToggle::Achievement);
  RebuildList(tab);
}

// A list shorter than the template's visible count gets exactly its own number of rows.
void UITaskWindow::RebuildList(UITaskToggle tab) {
  PlayerMgr* players = PlayerMgr::Instance();
  ScrollRectEx* list = tab == UITaskToggle::Daily ? _scrollRectExDaily.get() : _scrollRectExAch.get();
  if (!players || !players->GetPlayer() || !list) return;
  const Player& player = players->player();
  const int count = static_cast<int>(tab == UITaskToggle::Daily ? player.dailyTaskList.size()
                                                                : player.achievementTaskList.size());
  if (_viewCount >= count) list->viewCount = count;
  list->UpdateContne(count);
}

// Names its own list instead of the current tab: a claim's animation or video may end after the
// player has switched tabs, and the daily list must still be the one rebuilt.
void UITaskWindow::UpdateDailyList(BaseEventArgs&) {
  if (RedDotItem* red = _dailyRed.get()) red->Check();
  RebuildList(UITaskToggle::Daily);
}

void UITaskWindow::UpdateAchList(BaseEventArgs&) {
  if (RedDotItem* red = _achRed.get()) red->Check();
  RebuildList(UITaskToggle::Achievement);
}

void UITaskWindow::UpdateMoney(BaseEventArgs&) {
  WriteCounters();
}
void UITaskWindow::UpdateDiamond(BaseEventArgs&) {
  WriteCounters();
}

void UITaskWindow::WriteCounters() {
  PlayerMgr* players = PlayerMgr::Instance();
  // With no player loaded the counters keep the text they had.
  if (!players || !players->GetPlayer()) return;
  ShowAmount(_moneyText.get(), players->player().money);
  ShowAmount(_diamondText.get(), players->player().diamond);
}

// The seconds left in the current UTC day, counted down on game time.
void UITaskWindow::BeginResetCountdown() {
  PlayerMgr* players = PlayerMgr::Instance();
  const engine::DateTime now = players ? players->Now() : engine::DateTime{};
  // Rounding down to whole days gives the midnight that began today, and one day more gives the
  // next. At 22:30:00 that leaves 5400 seconds; at exactly midnight the rounding changes nothing
  // and a full 86400 remain.
  const auto midnight = std::chrono::floor<std::chrono::days>(now);
  const engine::DateTime next = midnight + std::chrono::days(1);
  _restCD =
      static_cast<int>(TimeUtils::ConvertLongUtcDateTime(next) - TimeUtils::ConvertLongUtcDateTime(now));
  // Written before the timer is looked up, so the text is right at once and not a second later,
  // even if there is no timer to count it down.
  ShowRestText();
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  // InitWindow can run while an earlier countdown is still going. Two timers would both lower
  // _restCD and the clock would run at double speed.
  if (_timer) timers->DestroyTimer(_timer, false);
  engine::Handle<UITaskWindow> self(this);
  _timer = timers
               ->Register(1.f, _restCD,
                          [self](std::vector<std::any>&) {
                            if (UITaskWindow* window = self.get()) window->TickResetCountdown();
                          })
               .AddTo(&sceneObject());
}

void UITaskWindow::TickResetCountdown() {
  // The count drops by one per tick and is not read again from the clock, so it relies on the
  // one-second interval given to the timer.
  --_restCD;
  ShowRestText();
  if (_restCD > 0) return;
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(_timer, false);
  // Emptied so that the next BeginResetCountdown does not try to destroy a timer that has already
  // ended.
  _timer = {};
}

void UITaskWindow::ShowRestText() {
  MyText* text = _refreshDescText.get();
  if (!text) return;
  engine::Handle<MyText> target(text);
  // The action gets the seconds by value and the text by handle. A later run of it shows the
  // number from when it was set, and does nothing if the text is gone; each tick therefore sets a
  // new action.
  const int seconds = _restCD;
  text->Info().isLockFont = true;
  text->SetFontAction([target, seconds] {
    MyText* shown = target.get();
    LanguageCtrl* languages = LanguageCtrl::Instance();
    if (!shown || !languages) return;
    shown->setText(
        Replaced(languages->GetLanguageById(kRefreshTextId), TimeUtils::secondsToString2(seconds)));
  });
}

void UITaskWindow::OnCloseBtnClick() {
  windows::BringMainPageSlidesBack();
  if (UIController* ui = UIController::getInstance()) ui->CloseWindowByType<UITaskWindow>();
}

void UITaskWindow::OnClosePanel() {
  // Hung on OnClose so that a close which does not come through OnCloseBtnClick also brings the
  // main page back.
  windows::BringMainPageSlidesBack();
}

// awake attaches no click handler to _closeBtn; OnCloseBtnClick is registered here by name
// instead, so renaming the method means keeping that string in step with whatever refers to it.
void UITaskWindow::Bind(engine::Binder<UITaskWindow>& b) {
  b.field("_bgAll", &UITaskWindow::_bgAll)
      .field("_bg", &UITaskWindow::_bg)
      .field("_moneyText", &UITaskWindow::_moneyText)
      .field("_diamondText", &UITaskWindow::_diamondText)
      .field("_closeBtn", &UITaskWindow::_closeBtn)
      .field("_refreshDescText", &UITaskWindow::_refreshDescText)
      .field("_dailyToggle", &UITaskWindow::_dailyToggle)
      .field("_achToggle", &UITaskWindow::_achToggle)
      .field("_dailyRed", &UITaskWindow::_dailyRed)
      .field("_achRed", &UITaskWindow::_achRed)
      .field("_scrollRectExDaily", &UITaskWindow::_scrollRectExDaily)
      .field("_scrollRectExAch", &UITaskWindow::_scrollRectExAch)
      .method("OnCloseBtnClick", &UITaskWindow::OnCloseBtnClick);
}
