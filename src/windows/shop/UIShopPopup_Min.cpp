#include "windows/shop/UIShopPopup_Min.h"

#include "engine/template/Binder.h"
#include "ui/UIController.h"

void UIShopPopup_Min::Close() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopPopup_Min>();
}

void UIShopPopup_Min::Bind(engine::Binder<UIShopPopup_Min>& b) {
  b.method("Close", &UIShopPopup_Min::Close);
}
