/*
 * Runs a pointer from placement to its end as one tween sequence. awake subscribes to the kind's
 * guide event and onDestroy takes the same listener off; Init can run again on a reused instance
 * and replaces the sequence. The sequence ends by itself, early through GameBack, or killed by
 * OnGuideEvent, which skips the callback.
 */
#include "ui/UIFXPointerModel.h"

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"
#include "ui/UIFXClickMapModel.h"
#include "ui/UIFXImageAimAtModel.h"
#include "ui/UIFXUnlockBatteryTipModel.h"

void UIFXPointerModel::awake() {
  _rectTransform = engine::Handle<engine::Transform>(&transform());
  if (kind_.guideEvent != EnumEventType::None)
    EventDispatcher::Instance()->AddListener(kind_.guideEvent,
                                             Listener::of<&UIFXPointerModel::OnGuideEvent>(this));
}

void UIFXPointerModel::onDestroy() {
  if (kind_.guideEvent != EnumEventType::None)
    EventDispatcher::Instance()->RemoveListener(kind_.guideEvent,
                                                Listener::of<&UIFXPointerModel::OnGuideEvent>(this));
}

void UIFXPointerModel::Init(const std::vector<std::any>& args) {
  const auto target = std::any_cast<engine::Vector3>(args.at(0));
  engine::Transform* place = ParentArg(args.at(1));
  std::function<void()> callback =
      args.size() > 2 && args[2].has_value() ? std::any_cast<std::function<void()>>(args[2]) : nullptr;

  // The world target as the main camera sees it, then as a point of the given rectangle for the UI camera.
  const engine::Vector2 screen = engine::ui::worldToScreenPoint(engine::Camera::main(), target);
  engine::Vector2 local;
  UIController* ui = UIController::Instance();
  if (place && place->isRect())
    engine::ui::screenPointToLocalPointInRectangle(*place->sceneObject().rectTransform(), screen,
                                                   ui ? ui->UICamera() : nullptr, local);
  if (kind_.randomDrop > 0) local.y -= static_cast<float>(engine::Random::range(0, kind_.randomDrop));

  if (engine::Image* image = _image.get()) engine::tween::fade(*image, 1.f, 0.1f);
  transform().setLocalPosition(engine::Vector3(local.x, local.y, 0.f));
  transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));

  // Killed without completing: a run left from the last use must not fire its old callback or pool
  // the pointer that is being set up.
  _sequence.kill(false);
  _sequence = engine::tween::sequence(&sceneObject());
  // The scale is already 1, so this step is just a 0.3 s wait before the pulses.
  _sequence.append(engine::tween::scale(transform(), engine::Vector3(1.f, 1.f, 1.f), 0.3f));
  // Each pulse takes 1 s, so 10 pulses end after 10.3 s and 8 after 8.3 s.
  for (int i = 0; i < kind_.pulses; ++i)
    _sequence.append(engine::tween::scale(transform(), 1.1f, 0.5f))
        .append(engine::tween::scale(transform(), 0.9f, 0.5f));
  engine::Handle<UIFXPointerModel> self(this);
  const bool poolAtEnd = kind_.poolAtEnd;
  _sequence.onComplete([self, callback, poolAtEnd] {
    if (callback) callback();
    // The handle is looked up after the callback, which may itself have destroyed the pointer; a
    // null result then means there is nothing to return.
    if (UIFXPointerModel* pointer = self.get(); pointer && poolAtEnd) pointer->ReturnToPool();
  });
}

void UIFXPointerModel::GameBack(BaseEventArgs&) {
  if (_sequence.isActive()) _sequence.complete();
}

void UIFXPointerModel::OnGuideEvent(BaseEventArgs&) {
  _sequence.kill(false);
  ReturnToPool();
}

void UIFXPointerModel::Bind(engine::Binder<UIFXPointerModel>& b) {
  b.field("_image", &UIFXPointerModel::_image);
}
