#include "windows/result/UILoadingWindow.h"

#include "core/Timer.h"
#include "engine/core/Handle.h"
#include "ui/UIController.h"

void UILoadingWindow::InitWindow(const std::any&) {
  engine::Handle<UILoadingWindow> self(this);
  Foundation::Timer::Instance()
      ->Register(kLoadingSeconds, true,
                 [self](std::vector<std::any>&) {
                   if (self.get())
                     if (UIController* ui = UIController::Instance())
                       ui->CloseWindowByType<UILoadingWindow>();
                 })
      .AddTo(&sceneObject());
}
