/*
 * Declares the task window and the state it keeps between openings: the current tab, the running
 * countdown and the template's row count. The scene parts are handles filled through Bind, and the
 * code checks each for null before using it.
 */
#pragma once
// The daily tasks and achievements in two tabs, the player's coins and diamonds, and the time left until
// the daily reset. The rows and their claims are the rows' own.
#include <any>

#include "core/BaseEventArgs.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/MyText.h"
#include "ui/RedDotItem.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIWindow.h"
#include "windows/tasks/UITaskToggle.h"

namespace engine {
template <class T>
class Binder;
}

class UITaskWindow : public UIWindow {
 public:
  // Language id of the countdown text; its "{0}" is replaced by the time left.
  static constexpr int kRefreshTextId = 65;

  static void Bind(engine::Binder<UITaskWindow>& b);
  // `arg` may hold a UITaskToggle to open on; anything else keeps the current tab.
  void InitWindow(const std::any& arg) override;
  void OnCloseBtnClick();
  UITaskToggle CurrentToggleType() const { return _currentToggleType; }
  int RestCD() const { return _restCD; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnDailyToggle(bool isOn);
  void OnAchToggle(bool isOn);
  void OnClosePanel();
  void ShowTab(UITaskToggle tab);
  void RebuildList(UITaskToggle tab);
  void UpdateDailyList(BaseEventArgs& args);
  void UpdateAchList(BaseEventArgs& args);
  void UpdateMoney(BaseEventArgs& args);
  void UpdateDiamond(BaseEventArgs& args);
  void WriteCounters();
  void BeginResetCountdown();
  void TickResetCountdown();
  void ShowRestText();

  engine::Handle<engine::RectTransform> _bgAll;
  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<MyText> _moneyText;
  engine::Handle<MyText> _diamondText;
  engine::Handle<engine::Button> _closeBtn;
  engine::Handle<MyText> _refreshDescText;
  engine::Handle<engine::Toggle> _dailyToggle;
  engine::Handle<engine::Toggle> _achToggle;
  engine::Handle<RedDotItem> _dailyRed;
  engine::Handle<RedDotItem> _achRed;
  engine::Handle<ScrollRectEx> _scrollRectExDaily;
  engine::Handle<ScrollRectEx> _scrollRectExAch;

  // Seconds left, lowered by the timer's ticks.
  int _restCD = 0;
  // The running countdown; empty once it reaches zero.
  Foundation::TimerEvent _timer;
  // Visible rows in the daily list's template, read once in awake and never changed by a rebuild.
  int _viewCount = 0;
  UITaskToggle _currentToggleType = UITaskToggle::Daily;
};
