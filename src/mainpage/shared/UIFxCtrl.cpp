#include "mainpage/shared/UIFxCtrl.h"

#include "ui/UIController.h"

void UIFxCtrl::Init() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  fxRoot_ = engine::Handle<engine::Transform>(ui->FxRoot());
  sceenRoot_ = engine::Handle<engine::Transform>(ui->UISceenRoot());
}

void UIFxCtrl::PlayAddCoinEffect(std::string_view, engine::Vector3, EnumCoinType,
                                 std::function<void()> callback, engine::RectTransform*, bool,
                                 std::shared_ptr<engine::Sprite>) {
  if (callback) callback();
}
