/*
 * Points a pulsing finger at a spot, in one of two ways that share the inherited _sequence. SetPos
 * serves the window use: it maps the point into the UI and pulses without end until something
 * closes the window. Init serves the effect use: it runs a fixed number of pulses, calls the
 * action and returns the object to the pool. Closing on a map tap depends on _isHaveBg, which is
 * read in awake and again when the tap arrives.
 */
#include "mainpage/guide/UIFXClickMapModel_Bg.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/template/TemplatePool.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"

namespace {

// One pulse goes to 1.1 and then to 0.9, half a second each way, so a full pulse takes one second.
constexpr float kPulseUp = 1.1f;
constexpr float kPulseDown = 0.9f;
constexpr float kPulseHalf = 0.5f;

}  // namespace

void UIFXClickMapModel_Bg::awake() {
  UIGuideMarkerWindow::awake();
  // Only a hint made with its background closes on taps; the choice is made once, here.
  if (!_isHaveBg) return;
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Guide_ClickMap,
                                           Listener::of<&UIFXClickMapModel_Bg::OnClickMap>(this));
  // Remembered apart from _isHaveBg, because SetBg can change that flag after the listener was
  // added and onDestroy must still know to remove it.
  _listening = true;
}

void UIFXClickMapModel_Bg::onDestroy() {
  if (!_listening) return;
  // The dispatcher may already be gone at teardown, and then there is nothing to unsubscribe from.
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_Guide_ClickMap,
                           Listener::of<&UIFXClickMapModel_Bg::OnClickMap>(this));
}

void UIFXClickMapModel_Bg::OnClickMap(BaseEventArgs& /*args*/) {
  // Checked again because SetBg(false) may have come after awake: the listener is still attached
  // then, but the hint has to stay open.
  if (!_isHaveBg) return;
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIFXClickMapModel_Bg>();
}

// The parent carries the position and the finger carries the pulse, so the scaling doesn't disturb
// the placement.
void UIFXClickMapModel_Bg::SetPos(engine::Vector3 woldPos, std::function<void()> action) {
  if (engine::RectTransform* parent = _fingerP.get()) {
    parent->setLocalPosition(MapPoint(woldPos));
    parent->setLocalScale(engine::Vector3::one());
  }
  // Stops the earlier pulse without completing it, so two pulses don't fight over the finger's
  // scale.
  _sequence.kill(false);
  engine::RectTransform* finger = _finger.get();
  if (!finger) return;
  // Starts at the low end of the pulse, which is also where a loop ends, so the repeat shows no
  // jump.
  finger->setLocalScale(engine::Vector3(kPulseDown, kPulseDown, 1.f));
  engine::Sequence pulse = engine::tween::sequence(&sceneObject());
  pulse.append(engine::tween::scale(*finger, kPulseUp, kPulseHalf))
      .append(engine::tween::scale(*finger, kPulseDown, kPulseHalf));
  pulse.setLoops(-1);
  pulse.onComplete([action = std::move(action)] {
    if (action) action();
  });
  _sequence = pulse;
}

// Changes both the tap rule and the picture; SetBg2 changes the picture alone and leaves the tap
// rule as it was.
void UIFXClickMapModel_Bg::SetBg(bool isHaveBg) {
  _isHaveBg = isHaveBg;
  SetBg2(isHaveBg);
}

void UIFXClickMapModel_Bg::SetBg2(bool isHaveBg) {
  if (engine::Image* bg = _bgImg.get()) bg->sceneObject().setActive(isHaveBg);
}

void UIFXClickMapModel_Bg::Init(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null on a wrong type, so a mistyped argument is treated
  // like a missing one.
  const auto* where = args.empty() ? nullptr : std::any_cast<engine::Vector3>(&args[0]);
  const auto* action = args.size() > 2 ? std::any_cast<std::function<void()>>(&args[2]) : nullptr;
  if (engine::Image* image = _image.get()) engine::tween::fade(*image, 1.f, 0.1f);
  RestartPulse();
  engine::RectTransform* finger = _finger.get();
  if (!finger) return;
  // The position is used as a world position directly, without the MapPoint step that SetPos
  // takes.
  if (where) finger->setPosition(*where);
  finger->setLocalScale(engine::Vector3::one());
  _sequence.append(engine::tween::scale(*finger, 1.f, 0.3f));
  // With the 0.3 s lead-in, the run lasts 0.3 + 10 × (0.5 + 0.5) = 10.3 s before the completion
  // below.
  for (int i = 0; i < 10; ++i)
    _sequence.append(engine::tween::scale(*finger, kPulseUp, kPulseHalf))
        .append(engine::tween::scale(*finger, kPulseDown, kPulseHalf));
  engine::Handle<engine::SceneObject> self(&sceneObject());
  std::function<void()> done = action ? *action : nullptr;
  _sequence.onComplete([self, done] {
    // The action runs before the despawn, while the marker is still out of the pool.
    if (done) done();
    engine::TemplatePool::shared().despawn(self);
  });
}

void UIFXClickMapModel_Bg::Bind(engine::Binder<UIFXClickMapModel_Bg>& b) {
  BindImage(b);
  b.field("_finger", &UIFXClickMapModel_Bg::_finger)
      .field("_fingerP", &UIFXClickMapModel_Bg::_fingerP)
      .field("_isHaveBg", &UIFXClickMapModel_Bg::_isHaveBg)
      .field("_bgImg", &UIFXClickMapModel_Bg::_bgImg);
}
