#include "windows/result/UILevelEndWindow.h"

#include "core/Timer.h"
#include "engine/core/Handle.h"
#include "engine/time/Time.h"
#include "platform/IAAMgr.h"
#include "ui/UIController.h"

void UILevelEndWindow::InitWindow(const std::any& arg) {
  _action = nullptr;
  if (const auto* action = std::any_cast<std::function<void()>>(&arg)) _action = *action;
  engine::Time::setTimeScale(0.f);
  // The window may be closed and destroyed before the ad answers: the callbacks reach it by handle.
  engine::Handle<UILevelEndWindow> self(this);
  Foundation::Timer::Instance()
      ->Register("UILevelEndWindow", kAdDelaySeconds, true,
                 [self](std::vector<std::any>&) {
                   if (!self.get()) return;
                   IAAMgr::Instance()->ShowInterVideo([self](bool success) {
                     if (UILevelEndWindow* window = self.get()) window->OnAdResult(success);
                   });
                 })
      .AddTo(&sceneObject());
}

void UILevelEndWindow::OnAdResult(bool) {
  engine::Time::setTimeScale(1.f);
  std::function<void()> action = std::move(_action);
  _action = nullptr;
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UILevelEndWindow>();
  if (action) action();
}
