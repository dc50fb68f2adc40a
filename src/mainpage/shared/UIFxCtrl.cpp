#include "mainpage/shared/UIFxCtrl.h"

#include "ui/UIController.h"

void UIFxCtrl::Init() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  fxRoot_ = engine::Handle<engine::Transform>(ui->FxRoot());
  sceenRoot_ = engine::Handle<engine::Transform>(ui->UISceenRoot());
}

PelkFramework::UIFxModel* UIFxCtrl::PlayUnlockSkillFx(engine::Transform*,
                                                      std::function<void()> eventCallback) {
  if (eventCallback) eventCallback();
  return nullptr;
}
