/*
 * Marks the next cannon for a limited time and closes itself. SetPos uses the sequence mainly as a
 * timer, and its end and the answer event both go through CloseMarker. Init is the effect variant:
 * it pulses through the inherited StartAt and then runs the caller's action, without closing a
 * window.
 */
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

// Closes by type instead of through an instance, so the completion callback below needs no pointer
// to the window.
void CloseMarker() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIFXUnlockBatteryTipModel_Bg>();
}

}  // namespace

void UIFXUnlockBatteryTipModel_Bg::awake() {
  UIGuideMarkerWindow::awake();
  CloseOn(EnumEventType::Event_Guide_UnLockBattery204,
          Listener::of<&UIFXUnlockBatteryTipModel_Bg::OnAnswered>(this));
}

void UIFXUnlockBatteryTipModel_Bg::OnAnswered(BaseEventArgs& /*args*/) {
  CloseMarker();
}

void UIFXUnlockBatteryTipModel_Bg::SetPos(engine::Vector3 woldPos, std::function<void()> action) {
  RestartPulse();
  engine::RectTransform* marker = _aimAt.get();
  if (!marker) return;
  // The marker itself is moved here, as there is no separate parent rectangle to carry the
  // position.
  marker->setLocalPosition(MapPoint(woldPos));
  marker->setLocalScale(engine::Vector3::one());
  _sequence.append(engine::tween::scale(*marker, 1.f, 0.3f));
  // Empty intervals hold the sequence open: 0.3 s plus ten times 1 s gives 10.3 s before it
  // completes.
  for (int i = 0; i < kStayIntervals; ++i) _sequence.appendInterval(1.f);
  _sequence.onComplete([action = std::move(action)] {
    if (action) action();
    CloseMarker();
  });
}

void UIFXUnlockBatteryTipModel_Bg::Init(const std::vector<std::any>& args) {
  // Ten one-second passes after the 0.3 s growth also come to 10.3 s.
  std::function<void()> done = StartAt(args, 10, engine::LoopType::Yoyo);
  _sequence.onComplete([done] {
    if (done) done();
  });
}

void UIFXUnlockBatteryTipModel_Bg::Bind(engine::Binder<UIFXUnlockBatteryTipModel_Bg>& b) {
  BindImage(b);
  b.field("_aimAt", &UIFXUnlockBatteryTipModel_Bg::_aimAt);
}
