#pragma once
// A window: placed on the page it was opened on, initialised again at every opening.
#include <any>

#include "ui/UIPanel.h"

class UIWindow : public UIPanel {
 public:
  // The object is deactivated once the hide animations are over.
  void Hide() override { HideAndDeactivate(); }
  // Runs InitWindow; the controller calls it on every open, new or revived.
  void Init(const std::any& arg) { InitWindow(arg); }
  virtual void InitWindow(const std::any& arg) = 0;
  // The device back key on this window, the top one: true when the window answered it itself; false
  // lets the controller close it.
  virtual bool OnBackKey() { return false; }
};
