#pragma once
// One 24-hour countdown for the whole run, shown by the countdown labels: it starts afresh at every
// launch, counts down once per second of game time (so it stands still while the game is paused) and
// starts over at 24 hours instead of reaching 0.
#include <string>

#include "core/MonoSingleton.h"
#include "core/TimerEvent.h"

class CountDownCtrl : public Foundation::MonoSingleton<CountDownCtrl> {
 public:
  static constexpr int kDaySeconds = 86400;
  static constexpr int kPrefixTextId = 255;

  // (Re)starts at 24 hours with a new 1-second timer.
  void Init();

  int CountDownTime() const { return _countDownTime; }
  void SetCountDownTime(int seconds) { _countDownTime = seconds; }
  // "24:00:00"
  std::string CountDownTimeStr() const;
  // Language text 255 followed by CountDownTimeStr.
  std::string CountDownTimeMoreStr() const;

 private:
  void Tick();

  int _countDownTime = kDaySeconds;
  Foundation::TimerEvent _timer;
};
