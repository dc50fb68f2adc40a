/*
 * A repeating timer polls reachability and either opens the popup and stops time or takes the
 * closing path, with _isOpen carrying the outage from one check to the next.
 */
#include "platform/NetworkCtrl.h"

#include "core/Timer.h"
#include "data/tables/WexCommonUtilMgr.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"

void NetworkCtrl::NetworkWindow() {
  const auto& settings = WexCommonUtilMgr::Instance()->CommonUtil();
  const float interval = settings ? settings->networkTime : 0.f;
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  // A repeated call replaces the running check instead of adding a second.
  if (timer_) timers->DestroyTimer(timer_, false);
  timer_ = timers->Register(kTimerKey, interval, -1, true, [this](std::vector<std::any>&) { Check(); })
               .AddTo(this);
}

void NetworkCtrl::Check() {
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    CloseNetworkWindow();
    return;
  }
  if (!_isOpen) {
    _isOpen = true;
    if (popup_.open) popup_.open();
  }
  // Set on each offline check, so the pause returns if other code has changed the time scale
  // meanwhile.
  engine::Time::setTimeScale(0.f);
}

void NetworkCtrl::CloseNetworkWindow() {
  const bool wasOpen = _isOpen;
  if (popup_.close) popup_.close();
  _isOpen = false;
  if (wasOpen) engine::Time::setTimeScale(1.f);
}
