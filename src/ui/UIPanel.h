#pragma once
// The base of every screen: four animation lists and the lifecycle events, and the open, show, hide and
// close sequences. A closed window is parked off-screen for 10 s of game time before it is destroyed, so
// that reopening it within that time revives it.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Template.h"
#include "engine/ui/UiEvent.h"
#include "ui/UIAnimation.h"

class UIPanel : public engine::Behaviour {
 public:
  using AnimationList = std::vector<std::shared_ptr<UIAnimation>>;
  using ListenerId = decltype(std::declval<engine::UiEvent<>&>().addListener(std::function<void()>{}));
  static constexpr engine::Vector3 kParkedPosition{10000.f, 10000.f, 0.f};
  static constexpr float kParkSeconds = 10.f;

  // Revives a parked or closing panel: a pending close is cancelled, its tweens killed.
  virtual void Open();
  virtual void Show();
  virtual void Hide();
  // The close animations, then destruction (isImmediately) or parking.
  void PlayCloseAniAndDestory(bool isImmediately);
  // AfterDestroy, then the object goes at the end of the frame.
  void ImmediateDestroy();
  // Parks the panel at kParkedPosition, waits kParkSeconds of scaled time, then destroys it.
  engine::Routine DelayDestroy();

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }
  // A close has started and its end has not come yet.
  bool IsClosing() const { return closeStep_.has_value(); }
  engine::RectTransform* UIRectTransform();
  engine::Vector2 InitAnchoredPos();

  template <class T>
  void AddOpenAnimation(engine::Ease ease, float duration) {
    AddAnimation<T>(OpenAnimation, ease, duration);
  }
  template <class T>
  void AddCloseAnimation(engine::Ease ease, float duration) {
    AddAnimation<T>(CloseAnimation, ease, duration);
  }
  template <class T>
  void AddShowAnimation(engine::Ease ease, float duration) {
    AddAnimation<T>(ShowAnimation, ease, duration);
  }
  template <class T>
  void AddHideAnimation(engine::Ease ease, float duration) {
    AddAnimation<T>(HideAnimation, ease, duration);
  }

  // Held while the panel lives when it was loaded by asset name.
  std::shared_ptr<engine::Template> request;
  AnimationList OpenAnimation;
  AnimationList CloseAnimation;
  AnimationList ShowAnimation;
  AnimationList HideAnimation;
  engine::UiEvent<> OnOpen;
  engine::UiEvent<> AfterOpen;
  engine::UiEvent<> OnClose;
  engine::UiEvent<> AfterClose;
  engine::UiEvent<> OnShow;
  engine::UiEvent<> AfterShow;
  engine::UiEvent<> OnHide;
  engine::UiEvent<> AfterHide;
  engine::UiEvent<> AfterDestroy;

  // A listener that removes itself when it has run once.
  static void AddOnce(engine::UiEvent<>& event, std::function<void()> fn);

 protected:
  // Every animation plays; only the one last in the list when the sequence starts ends it.
  static void PlayAnimations(const AnimationList& list, engine::UiEvent<>& end);
  // Hide, and deactivate once the hide animations are over.
  void HideAndDeactivate();

 private:
  template <class T>
  void AddAnimation(AnimationList& list, engine::Ease ease, float duration) {
    auto animation = std::make_shared<T>();
    animation->SetParams(UIRectTransform(), ease, duration);
    list.push_back(std::move(animation));
  }
  void CancelPendingClose();
  void CloseStep(bool isImmediately);

  bool _isActive = false;
  engine::Handle<engine::RectTransform> _UIRectTransform;
  engine::Vector2 _InitAnchoredPos = engine::Vector2::zero();
  bool rectFetched_ = false;
  std::optional<ListenerId> closeStep_;
  bool destroyed_ = false;
};
