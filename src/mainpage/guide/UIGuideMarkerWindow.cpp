#include "mainpage/guide/UIGuideMarkerWindow.h"

#include "engine/animation/Tweening.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectUtility.h"
#include "ui/UIController.h"

void UIGuideMarkerWindow::awake() {
  UIWindow::awake();
  _rectTransform = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
}

void UIGuideMarkerWindow::GameBack(BaseEventArgs& /*args*/) {
  _sequence.kill(true);
}

engine::Vector3 UIGuideMarkerWindow::MapPoint(engine::Vector3 worldPos, engine::RectTransform* rect) {
  UIController* ui = UIController::Instance();
  if (!rect && ui && ui->FxRoot() && ui->FxRoot()->isRect())
    rect = ui->FxRoot()->sceneObject().rectTransform();
  const engine::Vector2 screen = engine::ui::worldToScreenPoint(engine::Camera::main(), worldPos);
  engine::Vector2 local;
  if (rect)
    engine::ui::screenPointToLocalPointInRectangle(*rect, screen, ui ? ui->UICamera() : nullptr, local);
  return engine::Vector3(local.x, local.y, 0.f);
}

void UIGuideMarkerWindow::RestartPulse() {
  _sequence.kill(false);
  _sequence = engine::tween::sequence(&sceneObject());
}
