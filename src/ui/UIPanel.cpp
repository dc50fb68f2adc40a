/*
 * Runs the open, show, hide and close sequences, each as a starting event, a list of animations
 * and an ending event that PlayAnimations fires. A close has two stages: closeStep_ waits for
 * AfterClose, then CloseStep destroys the panel or starts the DelayDestroy routine. Open can
 * interrupt either stage, so it drops both the listener and the routine.
 */
#include "ui/UIPanel.h"

#include "engine/asset/Assets.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

void UIPanel::AddOnce(engine::UiEvent<>& event, std::function<void()> fn) {
  // Shared because the listener needs its own id, which exists only once addListener has returned.
  auto id = std::make_shared<ListenerId>();
  *id = event.addListener([&event, id, fn = std::move(fn)] {
    auto run = fn;  // keep the handler alive past its own removal
    event.removeListener(*id);
    run();
  });
}

void UIPanel::PlayAnimations(const AnimationList& list, engine::UiEvent<>& end) {
  if (list.empty()) {
    // Fires inside this call, so callers add their listeners to end before they play.
    end.invoke();
    return;
  }
  const AnimationList playing = list;  // screens may change the list from a callback
  for (size_t i = 0; i < playing.size(); ++i) {
    if (playing[i]) playing[i]->Play(i + 1 == playing.size() ? &end : nullptr);
  }
}

void UIPanel::Open() {
  OnOpen.invoke();
  _isActive = true;
  CancelPendingClose();
  // A parked panel's countdown would otherwise destroy it after the reopening.
  stopRoutine("DelayDestroy");
  transform().setLocalPosition(engine::Vector3::zero());
  PlayAnimations(OpenAnimation, AfterOpen);
}

void UIPanel::Show() {
  sceneObject().setActive(true);
  OnShow.invoke();
  PlayAnimations(ShowAnimation, AfterShow);
}

void UIPanel::Hide() {
  OnHide.invoke();
  PlayAnimations(HideAnimation, AfterHide);
}

void UIPanel::HideAndDeactivate() {
  engine::Handle<engine::SceneObject> object(&sceneObject());
  AddOnce(AfterHide, [object] {
    if (engine::SceneObject* o = object.get()) o->setActive(false);
  });
  // Qualified, since the virtual Hide() of UIWindow and UIPage leads back here.
  UIPanel::Hide();
}

void UIPanel::PlayCloseAniAndDestory(bool isImmediately) {
  OnClose.invoke();
  CancelPendingClose();  // one close step per close, however often it is asked for
  closeStep_ = AfterClose.addListener([this, isImmediately] { CloseStep(isImmediately); });
  PlayAnimations(CloseAnimation, AfterClose);
}

void UIPanel::CloseStep(bool isImmediately) {
  if (closeStep_) AfterClose.removeListener(*closeStep_);
  closeStep_.reset();
  _isActive = false;
  if (isImmediately) {
    ImmediateDestroy();
  } else {
    startRoutine(DelayDestroy(), "DelayDestroy");
  }
}

void UIPanel::CancelPendingClose() {
  if (!closeStep_) return;
  // Removed before Stop, so that no AfterClose raised meanwhile can reach CloseStep.
  AfterClose.removeListener(*closeStep_);
  closeStep_.reset();
  for (const auto& animation : CloseAnimation)
    if (animation) animation->Stop();
}

engine::Routine UIPanel::DelayDestroy() {
  transform().setLocalPosition(kParkedPosition);
  co_await engine::WaitSeconds{kParkSeconds};
  ImmediateDestroy();
}

void UIPanel::ImmediateDestroy() {
  if (destroyed_) return;
  // The object lasts until the frame's end, so a second call can still come.
  destroyed_ = true;
  AfterDestroy.invoke();
  // Released before the unload, so that this panel no longer holds its template by then.
  request.reset();
  engine::Object::destroy(&sceneObject());
  engine::Assets::unloadUnusedAssets();
  engine::Assets::collectGarbage();
}

engine::RectTransform* UIPanel::UIRectTransform() {
  if (!rectFetched_) {
    rectFetched_ = true;
    _UIRectTransform = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
    // Taken on the first call only; later moves do not change it.
    if (auto* rt = _UIRectTransform.get()) _InitAnchoredPos = rt->anchoredPosition();
  }
  return _UIRectTransform.get();
}

engine::Vector2 UIPanel::InitAnchoredPos() {
  UIRectTransform();
  return _InitAnchoredPos;
}
