#pragma once
// A window the main page opens before its own issue builds it: a plain panel whose close button closes
// it and sends the page's sliding elements back, as every real window does when it closes. One type per
// window, so that each keeps its own place on the page; MainPageWindows.h names them.
#include "core/EventDispatcher.h"
#include "engine/template/Binder.h"
#include "mainpage/shared/MainPageEvents.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"

template <class Tag>
class MainPageStandIn : public UIPopup {
 public:
  void InitPopup() override {}
  void Close() {
    if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<MainPageStandIn>();
    MainPageItemAnimationArgs back(EnumEventType::Event_MainPage_ItemAnimation, true, false);
    EventDispatcher::Instance()->TriggerEvent(back);
  }
  static void Bind(engine::Binder<MainPageStandIn>& b) { b.method("Close", &MainPageStandIn::Close); }
};
