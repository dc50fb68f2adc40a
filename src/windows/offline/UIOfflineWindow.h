#pragma once
// The offline income window as the start-up opens it over the main page. Its rewards and buttons come
// with the game windows; this is the window and its opening.
#include <any>

#include "ui/UIWindow.h"

class UIOfflineWindow : public UIWindow {
 public:
  void InitWindow(const std::any& arg) override;
};
