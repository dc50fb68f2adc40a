#include "windows/popups/UIGoodReputationWindow.h"

#include "core/NTPDate.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "platform/PlatformFactory.h"
#include "ui/UIController.h"

void UIGoodReputationWindow::InitPopup() {
  _open = true;
  if (PlayerMgr* players = PlayerMgr::Instance(); players && players->GetPlayer()) {
    Player& player = players->player();
    player.pingFenNum = 0;
    player.isPingFenDay = true;
    player.pingFenCount += 1;
    player.lastPingFenDate =
        Foundation::NTPDate::Instance() ? Foundation::NTPDate::Instance()->Date() : players->Now();
  }
  engine::Time::setTimeScale(0.f);
  // Any close gives the time back, the back key's included.
  AddOnce(OnClose, [] { engine::Time::setTimeScale(1.f); });
  engine::Handle<UIGoodReputationWindow> self(this);
  Foundation::Timer::Instance()
      ->Register(kStaySeconds, true,
                 [self](std::vector<std::any>&) {
                   if (UIGoodReputationWindow* popup = self.get()) popup->OnRefuseBtn();
                 })
      .AddTo(&sceneObject());
}

void UIGoodReputationWindow::OnRefuseBtn() {
  Finish(0);
}

void UIGoodReputationWindow::OnConfirmBtn() {
  if (!_open) return;
  Finish(5);
  PlatformFactory::Instance()->showComment();
}

void UIGoodReputationWindow::Finish(int outcome) {
  if (!_open) return;
  _open = false;
  if (PlayerMgr* players = PlayerMgr::Instance(); players && players->GetPlayer())
    players->player().pingFenNum = outcome;
  engine::Time::setTimeScale(1.f);
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGoodReputationWindow>();
}

void UIGoodReputationWindow::Bind(engine::Binder<UIGoodReputationWindow>& b) {
  b.method("OnRefuseBtn", &UIGoodReputationWindow::OnRefuseBtn)
      .method("OnConfirmBtn", &UIGoodReputationWindow::OnConfirmBtn);
}
