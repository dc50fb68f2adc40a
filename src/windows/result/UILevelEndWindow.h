#pragma once
// The level-end window, as far as the battle needs it until the game windows are built: it pauses the
// game, shows an interstitial after 3 s of real time and then hands back to the level-end road.
#include <any>
#include <functional>

#include "ui/UIWindow.h"

class UILevelEndWindow : public UIWindow {
 public:
  static constexpr float kAdDelaySeconds = 3.f;

  // arg: the continuation, a std::function<void()> (or nothing).
  void InitWindow(const std::any& arg) override;

 private:
  void OnAdResult(bool success);

  std::function<void()> _action;
};
