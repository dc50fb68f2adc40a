/*
 * Shows an aiming marker that ends by itself or when the main page background is tapped. As a
 * window, placed by SetPos, both endings meet in CloseAndTell, which closes the window and then
 * raises Event_Guide_CloseAimAtWin for the guide page. As an effect, placed by Init, the inherited
 * StartAt builds the pulse, and its completion returns the object to the pool without raising that
 * event.
 */
#include "mainpage/guide/UIFXImageAimAtModel_Bg.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/template/TemplatePool.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"

void UIFXImageAimAtModel_Bg::awake() {
  UIGuideMarkerWindow::awake();
  CloseOn(EnumEventType::Event_Guide_ClickMainPageBg,
          Listener::of<&UIFXImageAimAtModel_Bg::OnMainPageBg>(this));
}

void UIFXImageAimAtModel_Bg::OnMainPageBg(BaseEventArgs& /*args*/) {
  CloseAndTell();
}

// The close is requested first and the event follows, so a listener that opens the next hint does
// so after this window was told to close.
void UIFXImageAimAtModel_Bg::CloseAndTell() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIFXImageAimAtModel_Bg>();
  OnCloseAimAtWin();
}

void UIFXImageAimAtModel_Bg::OnCloseAimAtWin() {
  BaseEventArgs closed(EnumEventType::Event_Guide_CloseAimAtWin);
  EventDispatcher::Instance()->TriggerEvent(closed);
}

void UIFXImageAimAtModel_Bg::SetPos(engine::Vector3 woldPos, std::function<void()> action) {
  // Gives an empty sequence to append to; without it the steps below would be added behind those
  // of an earlier placement.
  RestartPulse();
  if (engine::RectTransform* parent = _aimAtP.get()) {
    parent->setLocalPosition(MapPoint(woldPos));
    parent->setLocalScale(engine::Vector3::one());
  }
  engine::RectTransform* marker = _aimAt.get();
  if (!marker) return;
  _sequence.append(engine::tween::scale(*marker, 1.f, 0.3f));
  engine::Sequence pulse = engine::tween::sequence(&sceneObject());
  pulse.append(engine::tween::scale(*marker, 1.1f, 0.5f)).append(engine::tween::scale(*marker, 0.9f, 0.5f));
  // One pass takes 0.5 + 0.5 = 1 s, so with the lead-in the marker runs for 0.3 + 4 × 1 = 4.3 s.
  pulse.setLoops(4, engine::LoopType::Yoyo);
  _sequence.append(pulse);
  // A handle is captured in place of this, so a completion that comes after the window is gone
  // skips the close.
  engine::Handle<UIFXImageAimAtModel_Bg> self(this);
  _sequence.onComplete([self, action = std::move(action)] {
    if (action) action();
    if (UIFXImageAimAtModel_Bg* window = self.get()) window->CloseAndTell();
  });
}

void UIFXImageAimAtModel_Bg::Init(const std::vector<std::any>& args) {
  // StartAt leaves completion to its caller, so the callback has to be set here. Eight one-second
  // passes after 0.3 s make 8.3 s.
  std::function<void()> done = StartAt(args, 8, engine::LoopType::Restart);
  engine::Handle<engine::SceneObject> self(&sceneObject());
  _sequence.onComplete([self, done] {
    if (done) done();
    engine::TemplatePool::shared().despawn(self);
  });
}

void UIFXImageAimAtModel_Bg::Bind(engine::Binder<UIFXImageAimAtModel_Bg>& b) {
  BindImage(b);
  b.field("_aimAt", &UIFXImageAimAtModel_Bg::_aimAt).field("_aimAtP", &UIFXImageAimAtModel_Bg::_aimAtP);
}
