#include "mainpage/tips/UIMainPageTip.h"

void UIMainPageTip::Init() {
  engine::UISkeletonPlayer* skeleton = _skeletonAnimation.get();
  if (!skeleton || _eventListener != 0) return;
  engine::Handle<UIMainPageTip> self(this);
  _eventListener = skeleton->state().onEvent([self](engine::AnimTrack&, const engine::SkeletonEvent& e) {
    UIMainPageTip* tip = self.get();
    if (!tip || e.name() != tip->eventName) return;
    if (engine::SceneObject* content = tip->_contentGo.get()) content->setActive(true);
  });
}

void UIMainPageTip::PlayAnim(std::function<void()> callback) {
  if (engine::SceneObject* spine = _spineGo.get()) spine->setActive(true);
  _callBack = std::move(callback);
  Init();
  engine::UISkeletonPlayer* skeleton = _skeletonAnimation.get();
  engine::AnimTrack* track = skeleton ? skeleton->state().setAnimation(0, _startAnimName, false) : nullptr;
  const int play = ++_playing;
  if (!track) {
    OnAnimComplete();
    return;
  }
  engine::Handle<UIMainPageTip> self(this);
  track->onComplete([self, play](engine::AnimTrack&) {
    UIMainPageTip* tip = self.get();
    if (tip && play == tip->_playing) tip->OnAnimComplete();
  });
}

void UIMainPageTip::OnAnimComplete() {
  auto callback = std::move(_callBack);
  _callBack = nullptr;
  if (callback) callback();
  if (engine::SceneObject* spine = _spineGo.get()) spine->setActive(false);
  if (engine::SceneObject* content = _contentGo.get()) content->setActive(false);
}

void UIMainPageTip::Bind(engine::Binder<UIMainPageTip>& b) {
  b.field("_spineGo", &UIMainPageTip::_spineGo)
      .field("_contentGo", &UIMainPageTip::_contentGo)
      .field("_startAnimName", &UIMainPageTip::_startAnimName)
      .field("eventName", &UIMainPageTip::eventName)
      .field("_skeletonAnimation", &UIMainPageTip::_skeletonAnimation);
}
