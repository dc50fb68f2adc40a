#pragma once
// The base of the nine cannon kinds on the ring. A cannon counts its own cooldown every frame while the
// fight runs and calls its kind's Fire when the cooldown has run out, at most once a frame; it shows the
// cooldown on its energy bar, and follows unlocks, upgrades, speed props, skin changes and the map's end.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseEventArgs.h"
#include "data/tables/Ball.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/RendererBase.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

class BallDeckModel : public engine::Behaviour {
 public:
  BallType Type() const { return _ballType; }
  const std::shared_ptr<Ball>& BallRecord() const { return _ball; }
  float Time() const { return _time; }
  float Cd() const { return _cd; }
  bool IsPlayer() const { return m_isPlayer; }
  bool InPlay() const;
  engine::Transform* FireTrans() const;

  void PlayerDataInit();
  void RankDataInit(const std::string& unlockBall);
  void SetProgress(BaseEventArgs& args);
  void InitBallSprite(bool isPlayer);
  void OnChangeSkin(BaseEventArgs& args);

  virtual void EnergyProgress(float t);
  virtual void LoadBall();
  virtual void BallDeckUpgrade(BaseEventArgs& args);
  virtual void Fire() {}
  virtual void UnlockDeck(BaseEventArgs& args);
  virtual void UpgradeDeck(BaseEventArgs& args);
  virtual void UsePropStateChange(BaseEventArgs& args);
  virtual void Stop(BaseEventArgs& args) { (void)args; }

 protected:
  explicit BallDeckModel(BallType type) : _ballType(type) {}

  void awake() override;
  void update() override;
  void onDestroy() override;

  // The shot template spawned active with its model, the model added when missing; the cannon counts it.
  template <class M>
  M* TakeShot(std::string_view path);
  // The cannon's own world z rotation, the angle its shots leave at.
  float Angle() const;
  float DeckCd() const;  // the cooldown with the speed prop's cut
  // One plain shot of this kind in the player's skin, from pos at angle degrees.
  void FirePlainShot(engine::Vector3 pos, float angle);
  // One shot of a single-shot kind from the fire point along the cannon.
  template <class M>
  M* FireFromMuzzle(std::string_view path);

  BallType _ballType;
  engine::Handle<engine::SceneObject> _ballTrans;
  engine::Handle<engine::SceneObject> _fireTrans;
  std::shared_ptr<Ball> _ball;
  float _time = 0.f;
  float _cd = 0.f;
  std::shared_ptr<engine::Sprite> _pSprite;
  engine::Handle<engine::SpriteRenderer> _ballSpR;
  engine::Handle<engine::SpriteRenderer> _energySp;
  engine::Color _energyColor = engine::Color::white();
  std::shared_ptr<engine::Sprite> _energySprite;
  engine::PropertyBlock _energyMaterialBlock;
  bool m_isPlayer = true;

 private:
  void ShowInPlay(bool shown);
  void Arrive();
};

// Shots fired by every cannon since the start: the autoplay's count.
int ShotsFiredSoFar();
void CountShotFired();

template <class M>
M* BallDeckModel::TakeShot(std::string_view path) {
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(path);
  if (!object) return nullptr;
  M* model = object->getComponent<M>();
  if (!model) model = object->addComponent<M>();
  CountShotFired();
  return model;
}

template <class M>
M* BallDeckModel::FireFromMuzzle(std::string_view path) {
  engine::Transform* fire = FireTrans();
  M* model = TakeShot<M>(path);
  if (model) model->Init(fire ? fire->position() : transform().position(), Angle(), _ball);
  return model;
}
