#include "mainpage/guide/UIFXUnlockBatteryTipModel_Bg.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"
#include "ui/UIFxModel.h"

namespace {

void CloseMarker() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIFXUnlockBatteryTipModel_Bg>();
}

}  // namespace

void UIFXUnlockBatteryTipModel_Bg::awake() {
  UIGuideMarkerWindow::awake();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Guide_UnLockBattery204,
                                           Listener::of<&UIFXUnlockBatteryTipModel_Bg::OnAnswered>(this));
}

void UIFXUnlockBatteryTipModel_Bg::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_Guide_UnLockBattery204,
                           Listener::of<&UIFXUnlockBatteryTipModel_Bg::OnAnswered>(this));
}

void UIFXUnlockBatteryTipModel_Bg::OnAnswered(BaseEventArgs& /*args*/) {
  CloseMarker();
}

void UIFXUnlockBatteryTipModel_Bg::SetPos(engine::Vector3 woldPos, std::function<void()> action) {
  RestartPulse();
  engine::RectTransform* marker = _aimAt.get();
  if (!marker) return;
  marker->setLocalPosition(MapPoint(woldPos));
  marker->setLocalScale(engine::Vector3::one());
  _sequence.append(engine::tween::scale(*marker, 1.f, 0.3f));
  for (int i = 0; i < kStayIntervals; ++i) _sequence.appendInterval(1.f);
  _sequence.onComplete([action = std::move(action)] {
    if (action) action();
    CloseMarker();
  });
}

void UIFXUnlockBatteryTipModel_Bg::Init(const std::vector<std::any>& args) {
  const auto* where = args.empty() ? nullptr : std::any_cast<engine::Vector3>(&args[0]);
  engine::RectTransform* into = nullptr;
  if (args.size() > 1)
    if (const auto* rect = std::any_cast<engine::Handle<engine::RectTransform>>(&args[1])) into = rect->get();
  const auto* action = args.size() > 2 ? std::any_cast<std::function<void()>>(&args[2]) : nullptr;
  if (engine::Image* image = _image.get()) engine::tween::fade(*image, 1.f, 0.1f);
  RestartPulse();
  if (where) transform().setLocalPosition(MapPoint(*where, into));
  transform().setLocalScale(engine::Vector3::one());
  _sequence.append(engine::tween::scale(transform(), 1.f, 0.3f));
  engine::Sequence pulse = engine::tween::sequence(&sceneObject());
  pulse.append(engine::tween::scale(transform(), 1.1f, 0.5f))
      .append(engine::tween::scale(transform(), 0.9f, 0.5f));
  pulse.setLoops(10, engine::LoopType::Yoyo);
  _sequence.append(pulse);
  std::function<void()> done = action ? *action : nullptr;
  _sequence.onComplete([done] {
    if (done) done();
  });
}

void UIFXUnlockBatteryTipModel_Bg::Bind(engine::Binder<UIFXUnlockBatteryTipModel_Bg>& b) {
  BindImage(b);
  b.field("_aimAt", &UIFXUnlockBatteryTipModel_Bg::_aimAt);
}
