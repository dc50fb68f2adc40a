/*
 * Hides the five hint panels at each opening, so a panel left on from the last step can't show
 * beside the new one.
 */
#include "mainpage/guide/UIGuideWindow.h"

#include "engine/template/Binder.h"

void UIGuideWindow::InitWindow(const std::any& /*arg*/) {
  // Pointers are listed so that the loop reads the members themselves instead of copies of the
  // handles; an unset handle is skipped in Show.
  for (auto* panel : {&_skillPanel, &_unlockBatteryPanel, &_upBatteryPanel, &_upPowerPanel, &_useBoomPanel})
    Show(*panel, false);
}

void UIGuideWindow::Bind(engine::Binder<UIGuideWindow>& b) {
  b.field("_skillPanel", &UIGuideWindow::_skillPanel)
      .field("_unlockBatteryPanel", &UIGuideWindow::_unlockBatteryPanel)
      .field("_upBatteryPanel", &UIGuideWindow::_upBatteryPanel)
      .field("_upPowerPanel", &UIGuideWindow::_upPowerPanel)
      .field("_useBoomPanel", &UIGuideWindow::_useBoomPanel);
}
