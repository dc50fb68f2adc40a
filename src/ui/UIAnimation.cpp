/*
 * Runs one-shot and looping UI motions as tweens behind a shared input blocker. Play sets up the
 * callback, raises the blocker and calls the subclass's DoAnimation, which places the target at
 * its start where needed and hands a tween to Run. Run ties the ending to the blocker: completion
 * goes through the callback list, while a kill before completion lowers the blocker directly.
 * Slides in end at the position measured at construction; most slides away are measured from where
 * the rectangle is when they begin.
 */
#include "ui/UIAnimation.h"

#include <algorithm>
#include <optional>

#include "engine/animation/Tweening.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/text/Format.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"

using engine::Vector2;
using engine::Vector3;
namespace tween = engine::tween;

namespace {

void ShowSharedBlocker() {
  if (UIController* controller = UIController::Instance()) controller->ShowBlocker();
}

// Only when a controller is there: a cut-short animation must never create the canvas.
void HideSharedBlocker() {
  if (UIController* controller = UIController::getInstance()) controller->HideBlocker();
}

float Width(const engine::RectTransform& rt) {
  return rt.rect().width;
}
float Height(const engine::RectTransform& rt) {
  return rt.rect().height;
}

}  // namespace

// Half the UI root's size, measured on the first call and kept until the static reset clears it. A
// 1920 by 1080 root gives (960, 540). The root should exist before that call, because the zero
// used without one is kept too.
Vector2 UIVariable::ScreenCenterPos() {
  static std::optional<Vector2> centre;
  static const bool registered = (engine::StaticReset::add(&centre, [] { centre.reset(); }), true);
  (void)registered;
  if (!centre) {
    engine::Transform* root = UIController::UIRoot();
    auto* rect = root ? root->sceneObject().rectTransform() : nullptr;
    centre = rect ? rect->rect().size() * 0.5f : Vector2::zero();
  }
  return *centre;
}

UIAnimation::UIAnimation(engine::RectTransform* rt, engine::Ease ease, float duration)
    : _UIRectTransform(rt), _animationDuration(duration), _Ease(ease) {
  // This is the rest position the slides in return to, so the rectangle should be at rest when the
  // animation is built.
  if (rt) _InitAnchoredPos = rt->anchoredPosition();
}

UIAnimation::~UIAnimation() {
  // The completion handler in Run captures this object, so its tween must not outlive it.
  Stop();
}

void UIAnimation::SetParams(engine::RectTransform* rt, engine::Ease ease, float duration) {
  _UIRectTransform = engine::Handle<engine::RectTransform>(rt);
  _Ease = ease;
  _animationDuration = duration;
}

void UIAnimation::Play(engine::UiEvent<>* callback) {
  if (callback) {
    // A new callback replaces the listeners gathered so far, including earlier blocker releases.
    _AnimationCallback.removeAllListeners();
    // Only the pointer is captured, so the caller's event must stay alive until the animation has
    // ended.
    _AnimationCallback.addListener([callback] { callback->invoke(); });
  }
  // The blocker goes up and its release is queued before DoAnimation, so both are in place however
  // soon the animation ends.
  ShowSharedBlocker();
  _AnimationCallback.addListener(HideSharedBlocker);
  DoAnimation();
}

void UIAnimation::Stop() {
  // Companions have no handlers from this class and are simply cut off. Killing the main tween
  // afterwards lowers the blocker if it had not completed.
  for (engine::Tween& companion : companions_) companion.kill();
  companions_.clear();
  running_.kill();
}

bool UIAnimation::IsRunning() const {
  // Only the main tween counts; a companion still moving does not.
  return running_.isActive();
}

void UIAnimation::Accompany(engine::Tween tween) {
  // Finished companions are dropped first, so replaying does not make the list grow.
  std::erase_if(companions_, [](const engine::Tween& t) { return !t.isActive(); });
  companions_.push_back(tween);
}

void UIAnimation::Run(engine::Tween tween) {
  // Both handlers share ownership of this flag, so the kill handler can read it without touching
  // the animation object, which may be on its way out.
  auto completed = std::make_shared<bool>(false);
  running_ = tween;
  // The animation kills its tween when it goes, so `this` is alive whenever the completion runs.
  tween.onComplete([this, completed] {
    *completed = true;
    // The flag is set before the callbacks run, because one of them may stop or destroy this
    // animation, and that kill must not count as cut short.
    InvokeCallback();
  });
  // A tween can also be killed after it completes; the flag then prevents a second release of the
  // blocker.
  tween.onKill([completed] {
    if (!*completed) HideSharedBlocker();
  });
}

// ---- moves to a point

void MoveToAnchorPosAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  Run(tween::anchorPos(*rt, _targetPos, _animationDuration).setEase(_Ease));
}

void MoveToLocalPosAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // The target depth is 0, so a rectangle at another local z is brought there during the move.
  Run(tween::localMove(*rt, Vector3(_targetPos.x, _targetPos.y, 0.f), _animationDuration).setEase(_Ease));
}

void MoveToCenterAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  const Vector2 centre = UIVariable::ScreenCenterPos();
  engine::Log::info(engine::text::format("({0}, {1})", centre.x, centre.y));
  // Taking off half the size centres a rectangle whose anchor and pivot are at the lower left:
  // with the centre at (960, 540), one of 400 by 200 goes to (760, 440).
  const Vector2 target(centre.x - Width(*rt) / 2.f, centre.y - Height(*rt) / 2.f);
  Run(tween::anchorPos(*rt, target, _animationDuration).setEase(_Ease));
}

void MoveToInitPosAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  Run(tween::anchorPos(*rt, _InitAnchoredPos, _animationDuration).setEase(_Ease));
}

void StayAnimaiton::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // A tween that changes nothing, on the rectangle, so that it dies with the panel.
  Run(tween::to<float>(
          *rt, [] { return 0.f; }, [](float) {}, 1.f, _animationDuration)
          .setEase(_Ease)
          .setUpdate(true));
}

// ---- slides in

void MoveLeftFromRightAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // The start is one full width to the right of rest: with rest x 20 and width 300 it jumps to
  // 320, then slides back to 20.
  rt->setAnchoredPosition(Vector2(_InitAnchoredPos.x + Width(*rt), _InitAnchoredPos.y));
  Run(tween::anchorPosX(*rt, _InitAnchoredPos.x, _animationDuration).setEase(_Ease));
}

void MoveRightFromLeftAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  rt->setAnchoredPosition(Vector2(_InitAnchoredPos.x - Width(*rt), _InitAnchoredPos.y));
  // The length is UIAnimationSpeed::NORMAL here, not the duration given to the constructor.
  Run(tween::anchorPosX(*rt, _InitAnchoredPos.x, UIAnimationSpeed::NORMAL).setEase(_Ease));
}

void MoveUpFromDownAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // With y pointing up, subtracting the height starts it below: rest y 0 and height 200 give -200.
  rt->setAnchoredPosition(Vector2(_InitAnchoredPos.x, _InitAnchoredPos.y - Height(*rt)));
  Run(tween::anchorPosY(*rt, _InitAnchoredPos.y, UIAnimationSpeed::NORMAL).setEase(_Ease).setUpdate(true));
}

void MoveDownFromUpAnimaiton::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  rt->setAnchoredPosition(Vector2(_InitAnchoredPos.x, _InitAnchoredPos.y + Height(*rt)));
  Run(tween::anchorPosY(*rt, _InitAnchoredPos.y, UIAnimationSpeed::NORMAL).setEase(_Ease));
}

// ---- slides away

PercentMoveAnimation::PercentMoveAnimation(engine::RectTransform* rt, float percent, engine::Ease ease,
                                           float duration)
    : UIAnimation(rt, ease, duration), _percent(std::clamp(percent, 0.f, 1.f)) {}

void MoveLeftAnimaion::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // The end is measured from the current position, so playing twice moves it twice as far. The
  // share is clamped to 0 to 1 at construction; 0.5 of a width of 300 moves x from 0 to -150.
  const float x = rt->anchoredPosition().x - Width(*rt) * _percent;
  Run(tween::anchorPosX(*rt, x, UIAnimationSpeed::NORMAL).setEase(_Ease));
}

void MoveRightAnimaion::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  const float x = rt->anchoredPosition().x + Width(*rt) * _percent;
  Run(tween::anchorPosX(*rt, x, UIAnimationSpeed::NORMAL).setEase(_Ease));
}

void MoveUpAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // Upwards is a larger y, so the share of the height is added here and subtracted in the downward
  // slide.
  const float y = rt->anchoredPosition().y + Height(*rt) * _percent;
  Run(tween::anchorPosY(*rt, y, UIAnimationSpeed::NORMAL).setEase(_Ease));
}

void MoveDownAnimaiton::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  const float y = rt->anchoredPosition().y - Height(*rt) * _percent;
  Run(tween::anchorPosY(*rt, y, UIAnimationSpeed::NORMAL).setEase(_Ease).setUpdate(true));
}

// The jump comes first because the base slide reads the current position as its start. From centre
// x 960, a width of 400 and a share of 1 end at 560. A missing rectangle is left to the base to
// handle.
void MoveLeftFromCenterAnimaion::DoAnimation() {
  if (engine::RectTransform* rt = _UIRectTransform.get())
    rt->setAnchoredPosition(UIVariable::ScreenCenterPos());
  MoveLeftAnimaion::DoAnimation();
}

void MoveRightFromCenterAnimaion::DoAnimation() {
  if (engine::RectTransform* rt = _UIRectTransform.get())
    rt->setAnchoredPosition(UIVariable::ScreenCenterPos());
  MoveRightAnimaion::DoAnimation();
}

void MoveUpFromCenterAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // The end is measured from where the rectangle was before the jump, and the share is not applied.
  const float end = rt->anchoredPosition().y + Height(*rt);
  rt->setAnchoredPosition(UIVariable::ScreenCenterPos());
  Run(tween::anchorPosY(*rt, end, UIAnimationSpeed::NORMAL).setEase(_Ease));
}

void MoveDownFromCenterAnimaiton::DoAnimation() {
  if (engine::RectTransform* rt = _UIRectTransform.get())
    rt->setAnchoredPosition(UIVariable::ScreenCenterPos());
  MoveDownAnimaiton::DoAnimation();
}

// ---- others

void FloatUpAndDownAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return;
  const Vector3 p = rt->localPosition();
  // The path ends at its own start, so the next loop begins without a jump. From y 50 with an
  // amplitude of 10 it passes 60, then 40, then returns to 50.
  std::vector<Vector3> path{{p.x, p.y + _amplitude, p.z}, {p.x, p.y - _amplitude, p.z}, {p.x, p.y, p.z}};
  Run(tween::localPath(*rt, std::move(path), _animationDuration).setEase(_Ease).setLoops(-1));
}

FadeInOutAnimation::FadeInOutAnimation(engine::CanvasGroup* group, float startValue, float endValue,
                                       float duration)
    : UIAnimation(nullptr, engine::Ease::Linear, duration),
      _canvasGroup(group),
      _startValue(startValue),
      _endValue(endValue) {}

void FadeInOutAnimation::DoAnimation() {
  engine::CanvasGroup* group = _canvasGroup.get();
  if (!group) return CompleteNow();
  // The start value is set before the tween is made, so the fade runs from it and not from the
  // alpha left by an earlier one.
  group->setAlpha(_startValue);
  Run(tween::fade(*group, _endValue, _animationDuration).setEase(engine::Ease::Linear).setUpdate(true));
}

void ScaleInOutAnimation::DoAnimation() {
  engine::RectTransform* rt = _UIRectTransform.get();
  if (!rt) return CompleteNow();
  // Start scale is uniform on all three axes and replaces the scale the rectangle had.
  rt->setLocalScale(Vector3(_startValue, _startValue, _startValue));
  Run(tween::scale(*rt, _endValue, _animationDuration).setEase(_Ease).setUpdate(true));
}

TwoPartAnimation::TwoPartAnimation(engine::RectTransform* bgRect, engine::RectTransform* topRect,
                                   engine::RectTransform* downRect, engine::Ease ease, float /*duration*/)
    : UIAnimation(bgRect, ease, UIAnimationSpeed::NORMAL),
      _topRect(topRect),
      _downRect(downRect),
      _ease(ease) {
  // Both parts' rest positions are taken at construction, and entering and leaving are measured
  // from them.
  if (topRect) _topPos = topRect->anchoredPosition();
  if (downRect) _downPos = downRect->anchoredPosition();
}

float TwoPartAnimation::HalfHeight() const {
  // The background is used without a check, so HasParts must be tested first, as both callers do.
  return Height(*_UIRectTransform.get()) / 2.f;
}

void TwoPartAnimation::MoveParts(float topY, float downY) {
  // Only the lower part's tween goes through Run, so completion is reported once. The upper one
  // has the same length and goes along as a companion that Stop can kill.
  Accompany(tween::anchorPosY(*_topRect.get(), topY, UIAnimationSpeed::NORMAL).setEase(_ease));
  Run(tween::anchorPosY(*_downRect.get(), downY, UIAnimationSpeed::NORMAL).setEase(_ease));
}

void DownAndUpAnimation::DoAnimation() {
  if (!HasParts()) return CompleteNow();
  const float half = HalfHeight();
  // The parts start half the background's height outwards and close in: with height 600 and both
  // at rest y 0, they start at 300 and -300.
  _topRect->setAnchoredPosition(Vector2(_topPos.x, _topPos.y + half));
  _downRect->setAnchoredPosition(Vector2(_downPos.x, _downPos.y - half));
  MoveParts(_topPos.y, _downPos.y);
}

void DownAndUpLeaveAnimation::DoAnimation() {
  if (!HasParts()) return CompleteNow();
  const float half = HalfHeight();
  // Targets come from the rest positions, not the current ones, so leaving again ends at the same
  // place.
  MoveParts(_topPos.y + half, _downPos.y - half);
}
