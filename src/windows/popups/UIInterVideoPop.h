#pragma once
// Pauses the game and shows an interstitial after five real seconds; whatever the ad's answer, the game
// resumes, the popup closes and its close callback runs once. The wait runs once per popup object.
#include <functional>

#include "core/TimerEvent.h"
#include "ui/UIPopup.h"

class UIInterVideoPop : public UIPopup {
 public:
  static constexpr const char* kTimerKey = "playStar";
  static constexpr float kWaitSeconds = 5.f;

  void InitPopup() override {}
  void SetCloseCallback(std::function<void()> onClose) { _onClose = std::move(onClose); }

 protected:
  void awake() override;

 private:
  void ShowAd();
  void OnAdResult();

  std::function<void()> _onClose;
  Foundation::TimerEvent _startTimer;
};
