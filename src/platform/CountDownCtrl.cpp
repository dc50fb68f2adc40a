#include "platform/CountDownCtrl.h"

#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "ui/LanguageCtrl.h"

void CountDownCtrl::Init() {
  _countDownTime = kDaySeconds;
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  if (_timer) timers->DestroyTimer(_timer, false);
  _timer = timers->Register(1.f, -1, [this](std::vector<std::any>&) { Tick(); }).AddTo(this);
}

// The value goes back to 24 hours in the same tick that reaches 0, so no reader ever sees 0. The timer
// is kept rather than made anew: a timer registered inside the walk would take this frame's time too.
void CountDownCtrl::Tick() {
  _countDownTime -= 1;
  if (_countDownTime <= 0) _countDownTime = kDaySeconds;
}

std::string CountDownCtrl::CountDownTimeStr() const {
  return TimeUtils::secondsToString2(_countDownTime);
}

std::string CountDownCtrl::CountDownTimeMoreStr() const {
  LanguageCtrl* language = LanguageCtrl::Instance();
  return (language ? language->GetLanguageById(kPrefixTextId) : std::string()) + CountDownTimeStr();
}
