#pragma once
// A window with confirm, refuse and cancel actions; each runs when the popup's close animations end.
#include <any>
#include <functional>

#include "ui/UIWindow.h"

class UIPopup : public UIWindow {
 public:
  using Action = std::function<void()>;

  void InitWindow(const std::any& arg) override;
  // Once per instance: a popup is never revived, each opening makes a new one.
  virtual void InitPopup() = 0;
  virtual void OnConfirm() { RunAfterClose(ConfirmAction); }
  virtual void OnRefuse() { RunAfterClose(RefuseAction); }
  virtual void OnCancel() { RunAfterClose(CancelAction); }
  void SetCallback(Action confirmCB, Action refuseCB, Action cancelCB);

  Action ConfirmAction;
  Action RefuseAction;
  Action CancelAction;

 private:
  // The action waits for the end of the close that the controller's BackToLastWindow starts.
  void RunAfterClose(const Action& action);
};
