#pragma once
// The turn cannon: it sends out a spinning eraser head on a line that grows 0.1 units a frame up to the
// record's length, holds it for the record's duration and pulls it back. The head erases, forced, at its
// position in every frame that it is out, whether or not the pixel there is opaque.
#include <any>
#include <vector>

#include "battle/cannons/BallDeckModel.h"
#include "engine/animation/Tween.h"
#include "engine/math/Vector2.h"

class TurnBallDeckModel : public BallDeckModel {
 public:
  static constexpr float kLengthStep = 0.1f;  // world units per frame, not per second

  TurnBallDeckModel() : BallDeckModel(BallType::turn) {}
  void Fire() override;
  void Stop(BaseEventArgs& args) override;
  // A boss part's answer for the head, whatever it says: the next frame neither grows nor retracts.
  void OnTriggerCallBack(const std::vector<std::any>& objs);

  bool IsMove() const { return _isMove; }
  float Length() const { return _lineSize.y; }
  bool HeadShown() const;
  bool Spinning() const { return _spin.isActive(); }

 protected:
  void awake() override;
  void update() override;

 private:
  void SetLength(float length);
  void ShowHead(bool shown);
  void EraseUnderHead();

  engine::Handle<engine::SpriteRenderer> _lineSp;
  engine::Handle<engine::SceneObject> _turnTrans;
  float _elo = kLengthStep;
  float _elot = 0.f;
  bool _isMove = false;
  engine::Vector2 _lineSize = engine::Vector2::zero();
  float _scaleMul = 0.f;
  engine::Tween _spin;  // kept so that a new outing replaces the head's spin instead of adding one
};
