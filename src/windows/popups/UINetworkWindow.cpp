/*
 * Holds the game paused during a network loss: InitWindow stops time once, update stops it again
 * whenever something else restarts it, and the retry button asks NetworkCtrl to close the window.
 * Whether the window counts as open is NetworkCtrl's state, not a flag kept here.
 */
#include "windows/popups/UINetworkWindow.h"

#include "engine/app/Application.h"
#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "platform/NetworkCtrl.h"
#include "windows/PanelScaleIn.h"

void UINetworkWindow::awake() {
  windows::AddPanelScaleIn(*this, _bgImgRect.get());
  if (engine::Button* again = _againBtn.get()) {
    again->onClick.addListener([self = engine::Handle<UINetworkWindow>(this)] {
      if (UINetworkWindow* window = self.get()) window->OnAgainBtnClick();
    });
  }
}

void UINetworkWindow::InitWindow(const std::any&) {
  engine::Time::setTimeScale(0.f);
  if (MyText* desc = _descText.get()) {
    desc->Info().isLineBreak = true;
    desc->SetText(kDescTextId);
  }
}

void UINetworkWindow::update() {
  NetworkCtrl* watcher = NetworkCtrl::Instance();
  // The pause depends on IsOpen, so a window that is no longer held open stops forcing the scale
  // back to zero.
  if (watcher && watcher->IsOpen() && engine::Time::timeScale() != 0.f) engine::Time::setTimeScale(0.f);
}

void UINetworkWindow::OnAgainBtnClick() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
  if (NetworkCtrl* watcher = NetworkCtrl::Instance()) watcher->CloseNetworkWindow();
}

void UINetworkWindow::Bind(engine::Binder<UINetworkWindow>& b) {
  b.field("_bgRect", &UINetworkWindow::_bgRect)
      .field("_bgImgRect", &UINetworkWindow::_bgImgRect)
      .field("_descText", &UINetworkWindow::_descText)
      .field("_againBtn", &UINetworkWindow::_againBtn)
      .method("OnAgainBtnClick", &UINetworkWindow::OnAgainBtnClick);
}
