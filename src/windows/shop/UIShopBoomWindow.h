#pragma once
// The bomb shop, as far as its opener needs it until the shop's windows are built: opened with the bomb's
// prop row, it closes from its button and sends the main page's sliding elements back.
#include <any>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "engine/template/Binder.h"
#include "ui/UIController.h"
#include "ui/UIWindow.h"

class UIShopBoomWindow : public UIWindow {
 public:
  static void Bind(engine::Binder<UIShopBoomWindow>& b) { b.method("Close", &UIShopBoomWindow::Close); }

  // arg: the bomb's PropConfig (std::shared_ptr<PropConfig>).
  void InitWindow(const std::any& arg) override { _arg = arg; }

  void Close() {
    if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopBoomWindow>();
    EventArgsTwo<bool, bool> slideBack(EnumEventType::Event_MainPage_ItemAnimation, true, false);
    EventDispatcher::Instance()->TriggerEvent(slideBack);
  }

  const std::any& Arg() const { return _arg; }

 private:
  std::any _arg;
};
