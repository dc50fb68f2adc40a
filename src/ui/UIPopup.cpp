/*
 * Turns a popup's answer into a close and then the matching action.
 */
#include "ui/UIPopup.h"

#include "ui/UIController.h"

void UIPopup::InitWindow(const std::any& /*arg*/) {
  InitPopup();
}

void UIPopup::SetCallback(Action confirmCB, Action refuseCB, Action cancelCB) {
  ConfirmAction = std::move(confirmCB);
  RefuseAction = std::move(refuseCB);
  CancelAction = std::move(cancelCB);
}

void UIPopup::RunAfterClose(const Action& action) {
  // Added before the close starts: without close animations AfterClose fires at once.
  if (action) AddOnce(AfterClose, action);
  if (UIController* controller = UIController::Instance()) controller->BackToLastWindow();
}
