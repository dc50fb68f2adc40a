#pragma once
// The base of a pick-up on the battle map: it shows itself for a while, hides for a random while, shows
// again, and expires after a set number of showings. A shot's contact while it is shown collects it. A
// badge marks the showings whose collection needs a rewarded video. Subclasses decide what collecting
// grants and when it pays out (PayLoad).
#include <string>

#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Text.h"

class BaseProp : public engine::Behaviour {
 public:
  std::string _propName;
  bool _isStartCreate = false;
  bool _hasCD = true;
  float _minCD = 0.f;
  float _maxCD = 0.f;
  int _triggerMaxNum = 3;
  bool _isFrontVideo = false;
  int _freeVideoNum = 2;
  float _singTime = 5.f;

  virtual void Create() {}
  virtual void Show();
  virtual void ShowNext();
  virtual void ChangeVideo();
  virtual void ChangeLoadVideo(bool isEnable);
  virtual void Attract() {}
  virtual void Colliection(engine::SceneObject& /*collObj*/) {}
  virtual void PayLoad(engine::SceneObject& collObj);
  virtual void Expiry();
  virtual void Hide();
  virtual void HideNext();

  int UseNum() const { return _currentUseNum; }
  bool IsDeath() const { return _isDeath; }
  bool IsShown() const;
  bool BadgeShown() const;

  static void Bind(engine::Binder<BaseProp>& b);

 protected:
  void awake() override;
  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;

  int _currentUseNum = 0;
  engine::Handle<engine::SceneObject> _itemObj;
  engine::Handle<engine::Collider2D> _collider;
  engine::Handle<engine::SpriteRenderer> _adSp;
  engine::Handle<engine::Text> _accTxt;
  Foundation::TimerEvent _timerEvent;
  bool _isDeath = false;

 private:
  void SwitchShown(bool shown);
  void Replace(float seconds, void (BaseProp::*next)());
};
