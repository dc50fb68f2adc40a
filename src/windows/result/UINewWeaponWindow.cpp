/*
 * Closes the window by its type through the UIController, and does nothing when there is none.
 */
#include "windows/result/UINewWeaponWindow.h"

#include "engine/template/Binder.h"
#include "ui/UIController.h"

void UINewWeaponWindow::Close() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UINewWeaponWindow>();
}

void UINewWeaponWindow::Bind(engine::Binder<UINewWeaponWindow>& b) {
  b.method("Close", &UINewWeaponWindow::Close);
}
