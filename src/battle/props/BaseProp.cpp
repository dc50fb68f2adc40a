/*
 * Runs a pick-up's life as a chain of single timers: Show counts a showing, sets the badge and
 * hands over to ShowNext, which either expires the prop or schedules Hide; Hide schedules the next
 * Show. With _hasCD off no timer runs, and PayLoad does the counting instead. _currentUseNum
 * drives both the badge and the expiry, while _isDeath makes late timers and contacts do nothing
 * once the object is being destroyed.
 */
#include "battle/props/BaseProp.h"

#include <any>
#include <vector>

#include "core/Timer.h"
#include "data/tables/Tags.h"
#include "engine/math/Random.h"

void BaseProp::Bind(engine::Binder<BaseProp>& b) {
  b.field("_propName", &BaseProp::_propName)
      .field("_isStartCreate", &BaseProp::_isStartCreate)
      .field("_hasCD", &BaseProp::_hasCD)
      .field("_minCD", &BaseProp::_minCD)
      .field("_maxCD", &BaseProp::_maxCD)
      .field("_triggerMaxNum", &BaseProp::_triggerMaxNum)
      .field("_isFrontVideo", &BaseProp::_isFrontVideo)
      .field("_freeVideoNum", &BaseProp::_freeVideoNum)
      .field("_singTime", &BaseProp::_singTime);
}

void BaseProp::awake() {
  // A missing child leaves its handle empty; the methods that use a handle test it first, so the
  // prop still runs without that part.
  if (engine::Transform* item = transform().find("item")) {
    _itemObj = engine::Handle<engine::SceneObject>(&item->sceneObject());
    if (engine::Transform* ad = item->find("ad"))
      _adSp =
          engine::Handle<engine::SpriteRenderer>(ad->sceneObject().getComponent<engine::SpriteRenderer>());
    if (engine::Transform* text = item->find("acctxt"))
      _accTxt = engine::Handle<engine::Text>(text->sceneObject().getComponent<engine::Text>());
  }
  _collider = engine::Handle<engine::Collider2D>(getComponent<engine::Collider2D>());
}

void BaseProp::start() {
  if (_isStartCreate)
    Show();
  else
    Hide();
  // Show can already have expired the prop here, when _hasCD is on and _triggerMaxNum is below 1.
  if (!_isDeath) Attract();
}

bool BaseProp::IsShown() const {
  engine::SceneObject* item = _itemObj.get();
  return item && item->activeSelf();
}

bool BaseProp::BadgeShown() const {
  engine::SpriteRenderer* ad = _adSp.get();
  return ad && ad->sceneObject().activeSelf();
}

void BaseProp::SwitchShown(bool shown) {
  if (engine::SceneObject* item = _itemObj.get()) item->setActive(shown);
  // The collider goes off with the picture, so that a hidden prop cannot be collected.
  if (engine::Collider2D* collider = _collider.get()) collider->setEnabled(shown);
}

void BaseProp::Show() {
  SwitchShown(true);
  if (!_hasCD) return;
  ++_currentUseNum;
  ChangeVideo();
  ShowNext();
}

void BaseProp::ShowNext() {
  // With _triggerMaxNum 3, showings 1 to 3 each schedule a Hide; the fourth Show brings the count
  // to 4 and expires the prop.
  if (_currentUseNum > _triggerMaxNum) {
    Expiry();
    return;
  }
  Replace(_singTime, &BaseProp::Hide);
}

void BaseProp::Hide() {
  SwitchShown(false);
  if (_hasCD) HideNext();
}

void BaseProp::HideNext() {
  Replace(engine::Random::range(_minCD, _maxCD), &BaseProp::Show);
}

// One pending timer at a time, owned by the prop: it dies with the prop's object.
void BaseProp::Replace(float seconds, void (BaseProp::*next)()) {
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  if (_timerEvent) timers->DestroyTimer(_timerEvent, false);
  engine::Handle<BaseProp> self(this);
  _timerEvent = timers
                    ->Register(seconds,
                               [self, next](std::vector<std::any>&) {
                                 BaseProp* prop = self.get();
                                 if (!prop || prop->_isDeath) return;
                                 // Cleared before the call, because Show and Hide come back into
                                 // Replace, which would otherwise destroy the timer that is just
                                 // firing.
                                 prop->_timerEvent = {};
                                 (prop->*next)();
                               })
                    .AddTo(&sceneObject());
}

void BaseProp::ChangeVideo() {
  // With _freeVideoNum 2, uses 1 and 2 carry no badge and the third does; _isFrontVideo swaps
  // that, badge first.
  ChangeLoadVideo((_currentUseNum > _freeVideoNum) != _isFrontVideo);
}

void BaseProp::ChangeLoadVideo(bool isEnable) {
  if (engine::SpriteRenderer* ad = _adSp.get()) ad->sceneObject().setActive(isEnable);
}

void BaseProp::PayLoad(engine::SceneObject&) {
  // With _hasCD on, Show has already counted this use.
  if (_hasCD) return;
  ++_currentUseNum;
  ChangeVideo();
  if (_currentUseNum > _triggerMaxNum) Expiry();
}

void BaseProp::Expiry() {
  _isDeath = true;
  engine::Object::destroy(&sceneObject());
}

void BaseProp::onTriggerEnter(engine::Collider2D& other) {
  if (_isDeath) return;
  engine::SceneObject& o = other.sceneObject();
  if (o.layer == sceneObject().layer) return;
  if (o.tag.find(Tags::ball) != std::string::npos) Colliection(o);
}
