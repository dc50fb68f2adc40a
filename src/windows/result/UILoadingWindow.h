#pragma once
// The loading window after the table's last level, as far as the battle needs it until the game windows
// are built: a bar of 2 s of real time, then it closes.
#include <any>

#include "ui/UIWindow.h"

class UILoadingWindow : public UIWindow {
 public:
  static constexpr float kLoadingSeconds = 2.f;

  void InitWindow(const std::any& arg) override;
};
