#include "windows/result/UILevelEndWindow.h"

#include <memory>

#include "core/Timer.h"
#include "engine/animation/Tweening.h"
#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "platform/IAAMgr.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"

namespace {

// Once the ad answers: time back, the window away (if it is still open), then the road goes on. The
// continuation travels by value: the window may be gone by then (the back key closed it).
void FinishLevelEnd(std::shared_ptr<std::function<void()>> onEnd) {
  engine::Time::setTimeScale(1.f);
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UILevelEndWindow>();
  std::function<void()> action = std::move(*onEnd);
  *onEnd = nullptr;  // a repeated answer runs nothing
  if (action) action();
}

}  // namespace

void UILevelEndWindow::awake() {
  UIWindow::awake();
  if (engine::RectTransform* bg = _bgRect.get()) {
    OpenAnimation.push_back(
        std::make_shared<ScaleInOutAnimation>(bg, 0.f, 1.f, engine::Ease::Linear, kScaleSeconds));
    CloseAnimation.push_back(
        std::make_shared<ScaleInOutAnimation>(bg, 1.f, 0.f, engine::Ease::Linear, kScaleSeconds));
  }
  if (engine::RectTransform* light = _light.get()) {
    engine::tween::localRotate(*light, engine::Vector3(0.f, 0.f, 360.f), kLightTurnSeconds,
                               engine::RotateMode::FullTurn)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Restart)
        .setUpdate(true);
  }
}

void UILevelEndWindow::InitWindow(const std::any& arg) {
  _onEnd = nullptr;
  if (const auto* action = std::any_cast<std::function<void()>>(&arg)) _onEnd = *action;
  // Not tied to the window: a back-key close leaves the road to go on as if the window had stayed.
  auto onEnd = std::make_shared<std::function<void()>>(_onEnd);
  Foundation::Timer::Instance()->Register(
      "UILevelEndWindow", kAdDelaySeconds, true, [onEnd](std::vector<std::any>&) {
        IAAMgr::Instance()->ShowInterVideo([onEnd](bool) { FinishLevelEnd(onEnd); });
      });
  engine::Time::setTimeScale(0.f);
}

void UILevelEndWindow::Bind(engine::Binder<UILevelEndWindow>& b) {
  b.field("_bgRect", &UILevelEndWindow::_bgRect).field("_light", &UILevelEndWindow::_light);
}
