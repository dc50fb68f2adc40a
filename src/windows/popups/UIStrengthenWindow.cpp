/*
 * Fills a hint popup and answers its buttons with one of two callbacks, then closes it. The text,
 * icon and button choice come from InitWinData, since awake only adds the panel's scale-in.
 */
#include "windows/popups/UIStrengthenWindow.h"

#include "engine/template/Binder.h"
#include "ui/UIController.h"
#include "windows/PanelScaleIn.h"

void UIStrengthenWindow::awake() {
  windows::AddPanelScaleIn(*this, _bgImgRect.get());
}

void UIStrengthenWindow::InitWinData(const std::string& descStr, std::shared_ptr<engine::Sprite> icon,
                                     bool isFree) {
  if (MyText* desc = _descText.get()) {
    desc->Info().isLockFont = true;
    desc->setText(descStr);
  }
  if (engine::Image* image = _icon.get()) {
    image->setSprite(std::move(icon));
    // The native size comes from the sprite, so it is taken after setSprite; the scale then
    // doubles it, and a 60 by 60 sprite shows at 120 by 120.
    image->setNativeSize();
    image->transform().setLocalScale(engine::Vector3(kIconScale, kIconScale, 1.f));
  }
  // The two flags are opposites, so a repeated call also undoes the earlier choice.
  if (engine::Button* video = _vedioBtn.get()) video->sceneObject().setActive(!isFree);
  if (engine::Button* guide = _guideBtn.get()) guide->sceneObject().setActive(isFree);
}

void UIStrengthenWindow::OnVedioBtnClick() {
  // The callback runs first, while the window is still open; if none is set, the window just
  // closes.
  if (ConfirmAction) ConfirmAction();
  if (UIController* ui = UIController::getInstance()) ui->CloseWindowByType<UIStrengthenWindow>();
}

void UIStrengthenWindow::OnCloseBtnClick() {
  if (RefuseAction) RefuseAction();
  if (UIController* ui = UIController::getInstance()) ui->CloseWindowByType<UIStrengthenWindow>();
}

void UIStrengthenWindow::Bind(engine::Binder<UIStrengthenWindow>& b) {
  b.field("_bgRect", &UIStrengthenWindow::_bgRect)
      .field("_bgImgRect", &UIStrengthenWindow::_bgImgRect)
      .field("_guideBtn", &UIStrengthenWindow::_guideBtn)
      .field("_vedioBtn", &UIStrengthenWindow::_vedioBtn)
      .field("_closeBtn", &UIStrengthenWindow::_closeBtn)
      .field("_descText", &UIStrengthenWindow::_descText)
      .field("_icon", &UIStrengthenWindow::_icon)
      .method("OnVedioBtnClick", &UIStrengthenWindow::OnVedioBtnClick)
      .method("OnCloseBtnClick", &UIStrengthenWindow::OnCloseBtnClick);
}
