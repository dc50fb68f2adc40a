/*
 * Supplies the placement, pulse and closing steps that the marker windows build on. A derived
 * awake calls this awake first and may then register one closing event through CloseOn, which
 * onDestroy here undoes. Placement starts with RestartPulse, so _sequence holds just the steps of
 * the latest run, and MapPoint turns the world point into a UI position.
 */
#include "mainpage/guide/UIGuideMarkerWindow.h"

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"

void UIGuideMarkerWindow::awake() {
  UIWindow::awake();
  _rectTransform = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
}

void UIGuideMarkerWindow::onDestroy() {
  // The event type and listener are kept as a pair because the dispatcher needs both to find the
  // entry again.
  if (_closeListener)
    if (EventDispatcher* events = EventDispatcher::Instance())
      events->RemoveListener(_closeListener->first, _closeListener->second);
  _closeListener.reset();
  UIWindow::onDestroy();
}

// There is one slot for the remembered listener. A second call would overwrite it, and onDestroy
// could then no longer remove the first, so call this at most once per window.
void UIGuideMarkerWindow::CloseOn(EnumEventType type, Listener listener) {
  EventDispatcher::Instance()->AddListener(type, listener);
  _closeListener.emplace(type, listener);
}

// The action is returned and not attached, so each caller sets its own completion on _sequence
// afterwards and decides what follows it.
std::function<void()> UIGuideMarkerWindow::StartAt(const std::vector<std::any>& args, int loops,
                                                   engine::LoopType loopType) {
  const auto* where = args.empty() ? nullptr : std::any_cast<engine::Vector3>(&args[0]);
  engine::RectTransform* into = nullptr;
  if (args.size() > 1)
    if (const auto* rect = std::any_cast<engine::Handle<engine::RectTransform>>(&args[1])) into = rect->get();
  const auto* action = args.size() > 2 ? std::any_cast<std::function<void()>>(&args[2]) : nullptr;
  if (engine::Image* image = _image.get()) engine::tween::fade(*image, 1.f, 0.1f);
  RestartPulse();
  // A null `into` lets MapPoint fall back to the fx root; with no position given, the marker stays
  // where it is.
  if (where) transform().setLocalPosition(MapPoint(*where, into));
  transform().setLocalScale(engine::Vector3::one());
  _sequence.append(engine::tween::scale(transform(), 1.f, 0.3f));
  engine::Sequence pulse = engine::tween::sequence(&sceneObject());
  pulse.append(engine::tween::scale(transform(), 1.1f, 0.5f))
      .append(engine::tween::scale(transform(), 0.9f, 0.5f));
  pulse.setLoops(loops, loopType);
  // The looping pulse is nested in the outer sequence, so the 0.3 s growth plays once and isn't
  // repeated with it.
  _sequence.append(pulse);
  return action ? *action : nullptr;
}

void UIGuideMarkerWindow::GameBack(BaseEventArgs& /*args*/) {
  _sequence.kill(true);
}

// Goes through screen space: the main camera projects the world point to the screen, and the UI
// camera turns that into a point inside the rectangle.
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
  // Kills without completing, so replacing a pulse isn't meant to count as its end; GameBack
  // passes true for the opposite.
  _sequence.kill(false);
  _sequence = engine::tween::sequence(&sceneObject());
}
