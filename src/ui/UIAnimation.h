#pragma once
// Panel animations: each drives one tween on a panel's rectangle (or parts of it) and fires its callback
// when the tween completes. Every animation shows the screen controller's shared blocker while it runs;
// the first one to end hides it, whether it completed or was cut short.
#include <memory>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvent.h"

struct UIAnimationSpeed {
  static constexpr float SUPER_FAST = 0.2f;
  static constexpr float FASTER = 0.3f;
  static constexpr float FAST = 0.325f;
  static constexpr float NORMAL = 0.375f;
  static constexpr float SLOW = 0.435f;
};

struct UIVariable {
  // Half the canvas object's size, taken once.
  static engine::Vector2 ScreenCenterPos();
};

class UIAnimation {
 public:
  UIAnimation() = default;
  UIAnimation(engine::RectTransform* rt, engine::Ease ease, float duration);
  UIAnimation(const UIAnimation&) = delete;
  UIAnimation& operator=(const UIAnimation&) = delete;
  // Kills a running tween: its callback never runs once the animation is gone.
  virtual ~UIAnimation();

  // Leaves the initial position as it was.
  void SetParams(engine::RectTransform* rt, engine::Ease ease, float duration);
  engine::Ease SetEase(engine::Ease ease) { return _Ease = ease; }
  float SetDuration(float duration) { return _animationDuration = duration; }

  // With a callback, it becomes the only listener of this animation's completion, besides the blocker.
  void Play(engine::UiEvent<>* callback);
  void InvokeCallback() { _AnimationCallback.invoke(); }
  // Stops a running tween without its completion; the blocker still goes.
  void Stop();
  bool IsRunning() const;

  engine::RectTransform* Target() const { return _UIRectTransform.get(); }
  engine::Vector2 InitAnchoredPos() const { return _InitAnchoredPos; }
  float Duration() const { return _animationDuration; }
  engine::Ease GetEase() const { return _Ease; }

 protected:
  virtual void DoAnimation() = 0;
  // Runs the tween as this animation's: its completion invokes the callback, a kill hides the blocker.
  void Run(engine::Tween tween);
  // A second tween of the same run, stopped with it; its end does not complete the animation.
  void Accompany(engine::Tween tween);
  // Nothing to animate: complete at once, so the blocker does not stay up.
  void CompleteNow() { InvokeCallback(); }

  engine::Handle<engine::RectTransform> _UIRectTransform;
  engine::Vector2 _InitAnchoredPos = engine::Vector2::zero();
  float _animationDuration = 0.f;
  engine::Ease _Ease = engine::Ease::OutQuad;
  engine::UiEvent<> _AnimationCallback;

 private:
  engine::Tween running_;
  std::vector<engine::Tween> companions_;
};

// ---- moves to a point

class MoveToAnchorPosAnimation : public UIAnimation {
 public:
  MoveToAnchorPosAnimation() = default;
  MoveToAnchorPosAnimation(engine::RectTransform* rt, engine::Vector2 target, engine::Ease ease,
                           float duration)
      : UIAnimation(rt, ease, duration), _targetPos(target) {}

 protected:
  void DoAnimation() override;
  engine::Vector2 _targetPos = engine::Vector2::zero();
};

class MoveToLocalPosAnimation : public UIAnimation {
 public:
  MoveToLocalPosAnimation() = default;
  MoveToLocalPosAnimation(engine::RectTransform* rt, engine::Vector2 target, engine::Ease ease,
                          float duration)
      : UIAnimation(rt, ease, duration), _targetPos(target) {}

 protected:
  void DoAnimation() override;
  engine::Vector2 _targetPos = engine::Vector2::zero();
};

class MoveToCenterAnimation : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

class MoveToInitPosAnimation : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

class StayAnimaiton : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

// ---- slides in from one panel size away

class MoveLeftFromRightAnimation : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

class MoveRightFromLeftAnimation : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

class MoveUpFromDownAnimation : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

class MoveDownFromUpAnimaiton : public UIAnimation {
 public:
  using UIAnimation::UIAnimation;

 protected:
  void DoAnimation() override;
};

// ---- slides away by a share of the panel's size

class PercentMoveAnimation : public UIAnimation {
 public:
  PercentMoveAnimation() = default;
  // The share is clamped to [0, 1].
  PercentMoveAnimation(engine::RectTransform* rt, float percent, engine::Ease ease, float duration);
  float Percent() const { return _percent; }

 protected:
  float _percent = 1.f;
};

class MoveLeftAnimaion : public PercentMoveAnimation {
 public:
  using PercentMoveAnimation::PercentMoveAnimation;

 protected:
  void DoAnimation() override;
};

class MoveRightAnimaion : public PercentMoveAnimation {
 public:
  using PercentMoveAnimation::PercentMoveAnimation;

 protected:
  void DoAnimation() override;
};

class MoveUpAnimation : public PercentMoveAnimation {
 public:
  using PercentMoveAnimation::PercentMoveAnimation;

 protected:
  void DoAnimation() override;
};

class MoveDownAnimaiton : public PercentMoveAnimation {
 public:
  using PercentMoveAnimation::PercentMoveAnimation;

 protected:
  void DoAnimation() override;
};

class MoveLeftFromCenterAnimaion : public MoveLeftAnimaion {
 public:
  using MoveLeftAnimaion::MoveLeftAnimaion;

 protected:
  void DoAnimation() override;
};

class MoveRightFromCenterAnimaion : public MoveRightAnimaion {
 public:
  using MoveRightAnimaion::MoveRightAnimaion;

 protected:
  void DoAnimation() override;
};

class MoveUpFromCenterAnimation : public MoveUpAnimation {
 public:
  using MoveUpAnimation::MoveUpAnimation;

 protected:
  void DoAnimation() override;
};

class MoveDownFromCenterAnimaiton : public MoveDownAnimaiton {
 public:
  using MoveDownAnimaiton::MoveDownAnimaiton;

 protected:
  void DoAnimation() override;
};

// ---- others

// Bobs forever; it never completes, so it does not belong in a panel's lists.
class FloatUpAndDownAnimation : public UIAnimation {
 public:
  FloatUpAndDownAnimation() = default;
  FloatUpAndDownAnimation(engine::RectTransform* rt, float amplitude, engine::Ease ease, float duration)
      : UIAnimation(rt, ease, duration), _amplitude(amplitude) {}

 protected:
  void DoAnimation() override;
  float _amplitude = 0.f;
};

class FadeInOutAnimation : public UIAnimation {
 public:
  FadeInOutAnimation(engine::CanvasGroup* group, float startValue, float endValue, float duration);

 protected:
  void DoAnimation() override;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  float _startValue = 0.f;
  float _endValue = 1.f;
};

class ScaleInOutAnimation : public UIAnimation {
 public:
  ScaleInOutAnimation(engine::RectTransform* rt, float startValue, float endValue, engine::Ease ease,
                      float duration)
      : UIAnimation(rt, ease, duration), _startValue(startValue), _endValue(endValue) {}

 protected:
  void DoAnimation() override;
  float _startValue = 0.f;
  float _endValue = 1.f;
};

// A panel in two parts that close over the background (top comes down, bottom comes up) or leave it.
class TwoPartAnimation : public UIAnimation {
 public:
  TwoPartAnimation(engine::RectTransform* bgRect, engine::RectTransform* topRect,
                   engine::RectTransform* downRect, engine::Ease ease, float duration);

 protected:
  // Both parts move their y to the given places; the bottom part's tween completes the animation.
  void MoveParts(float topY, float downY);
  bool HasParts() const { return _topRect.get() && _downRect.get() && _UIRectTransform.get(); }
  float HalfHeight() const;

  engine::Handle<engine::RectTransform> _topRect;
  engine::Handle<engine::RectTransform> _downRect;
  engine::Vector2 _topPos = engine::Vector2::zero();
  engine::Vector2 _downPos = engine::Vector2::zero();
  engine::Ease _ease = engine::Ease::OutQuad;
};

class DownAndUpAnimation : public TwoPartAnimation {
 public:
  using TwoPartAnimation::TwoPartAnimation;

 protected:
  void DoAnimation() override;
};

class DownAndUpLeaveAnimation : public TwoPartAnimation {
 public:
  using TwoPartAnimation::TwoPartAnimation;

 protected:
  void DoAnimation() override;
};
