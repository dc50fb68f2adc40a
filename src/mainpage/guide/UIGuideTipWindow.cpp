/*
 * Shows a text in a box that scales in and out, and runs a caller's action when the close button
 * is tapped. awake sets up the animations and the button once, while SetWinData supplies the text
 * and action. InitWindow ignores its argument, so the caller has to use SetWinData for each new
 * message.
 */
#include "mainpage/guide/UIGuideTipWindow.h"

#include <memory>
#include <utility>

#include "engine/animation/Ease.h"
#include "engine/template/Binder.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"

void UIGuideTipWindow::awake() {
  UIWindow::awake();
  // Opening scales the box from 0 to 1 and closing from 1 to 0, each in 0.3 s; without a box no
  // animation is added.
  if (engine::RectTransform* box = _bgImgRect.get()) {
    OpenAnimation.push_back(std::make_shared<ScaleInOutAnimation>(box, 0.f, 1.f, engine::Ease::Linear, 0.3f));
    CloseAnimation.push_back(
        std::make_shared<ScaleInOutAnimation>(box, 1.f, 0.f, engine::Ease::Linear, 0.3f));
  }
  engine::Handle<UIGuideTipWindow> self(this);
  if (engine::Button* close = _closeBtn.get())
    close->onClick.addListener([self] {
      if (UIGuideTipWindow* window = self.get()) window->OnCloseBtnClick();
    });
}

void UIGuideTipWindow::SetWinData(const std::string& desc, std::function<void()> closeAction) {
  if (engine::Text* text = _descText.get()) text->setText(desc);
  // Replaces an action left over from an earlier showing that was closed without the button.
  _closeAction = std::move(closeAction);
}

void UIGuideTipWindow::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIGuideTipWindow>();
  // Taken before it runs: a second tap during the close animation runs nothing.
  auto action = std::move(_closeAction);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  _closeAction = nullptr;
  if (action) action();
}

void UIGuideTipWindow::Bind(engine::Binder<UIGuideTipWindow>& b) {
  b.field("_bgRect", &UIGuideTipWindow::_bgRect)
      .field("_bgImgRect", &UIGuideTipWindow::_bgImgRect)
      .field("_closeBtn", &UIGuideTipWindow::_closeBtn)
      .field("_descText", &UIGuideTipWindow::_descText);
}
