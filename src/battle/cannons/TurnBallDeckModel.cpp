/*
 * Fire() starts an outing, and update() carries it through growth, holding and retraction, moving
 * the line and head together through SetLength(). While the head is out, each frame also raises a
 * boss trigger and a forced erase at its position. A boss's answer comes back through
 * OnTriggerCallBack() and works only by setting the next step, _elo, to zero. Stop() ends the
 * outing at once.
 */
#include "battle/cannons/TurnBallDeckModel.h"

#include <algorithm>

#include "battle/boss/BossTriggerArgs.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/ShotPower.h"
#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/time/Time.h"

using engine::Vector3;

void TurnBallDeckModel::awake() {
  BallDeckModel::awake();
  if (engine::Transform* line = transform().find("line")) {
    auto* sprite = line->sceneObject().getComponent<engine::SpriteRenderer>();
    if (sprite) sprite->drawMode = engine::SpriteDrawMode::Sliced;  // so that its size can change
    _lineSp = engine::Handle<engine::SpriteRenderer>(sprite);
  }
  if (engine::Transform* head = transform().find("head"))
    _turnTrans = engine::Handle<engine::SceneObject>(&head->sceneObject());
  _lineSize = engine::Vector2::zero();
  if (engine::SpriteRenderer* line = _lineSp.get()) {
    line->size.y = 0.f;
    _lineSize.x = line->size.x;
  }
  SetLength(0.f);
  ShowHead(false);
}

bool TurnBallDeckModel::HeadShown() const {
  engine::SceneObject* head = _turnTrans.get();
  return head && head->activeSelf();
}

void TurnBallDeckModel::ShowHead(bool shown) {
  if (engine::SceneObject* head = _turnTrans.get()) head->setActive(shown);
}

// The one place where length changes after setup, so that the head stays at the line's end: its
// position is the line's local position plus the length along y.
void TurnBallDeckModel::SetLength(float length) {
  _lineSize.y = length;
  Vector3 base = Vector3::zero();
  if (engine::SpriteRenderer* line = _lineSp.get()) {
    line->size = engine::Vector2(line->size.x, length);
    base = line->transform().localPosition();
  }
  if (engine::SceneObject* head = _turnTrans.get())
    head->transform().setLocalPosition(base + Vector3(0.f, length, 0.f));
}

void TurnBallDeckModel::Fire() {
  ShowHead(true);
  _isMove = true;
  // Only the clock restarts; the present length is kept, so firing during a retraction grows the
  // line again from where it is.
  _elot = 0.f;
  _lineSize = engine::Vector2(_lineSp.get() ? _lineSp.get()->size.x : 0.f, _lineSize.y);
  _spin.kill(false);
  if (engine::SceneObject* head = _turnTrans.get())
    _spin = engine::tween::localRotate(head->transform(), Vector3(0.f, 0.f, -360.f), 1.f,
                                       engine::RotateMode::FullTurn)
                .setEase(engine::Ease::Linear)
                .setLoops(-1, engine::LoopType::Restart);
}

void TurnBallDeckModel::update() {
  BallDeckModel::update();
  if (!_isMove || !_ball) return;
  _elot += engine::Time::deltaTime();
  float length = _lineSize.y;
  const float before = length;
  // The duration runs from Fire(), growth included: with a duration of 2 seconds, retraction
  // begins once more than 2 have passed, even if full length was never reached. Growth is not
  // clamped, so the last step may pass fireLength by less than one step.
  if (length < _ball->fireLength && _elot <= _ball->duration) length += _elo;
  if (_elot > _ball->duration && length > 0.f) {
    // Clamped at zero, which marks the end of the outing and hides the head.
    length = std::max(length - _elo, 0.f);
    if (length <= 0.f) {
      _isMove = false;
      length = 0.f;
      ShowHead(false);
    }
  }
  if (length != before) SetLength(length);
  // The step must be restored before erasing: an answer raised during EraseUnderHead() sets it to
  // 0 for the next frame, and restoring it afterwards would lose that pause.
  _elo = kLengthStep;
  if (HeadShown()) EraseUnderHead();
}

// Reads _ball unchecked, relying on update() to have tested it.
void TurnBallDeckModel::EraseUnderHead() {
  engine::SceneObject* head = _turnTrans.get();
  if (!head) return;
  EventDispatcher& events = *EventDispatcher::Instance();
  BossTriggerArgs trigger(EnumEventType::Event_BossSkill_Trigger, head->transform().position(),
                          [this](const std::vector<std::any>& objs) { OnTriggerCallBack(objs); });
  events.TriggerEvent(trigger);
  const int p = ShotPower(_ball->radius);
  const float factor = MapCtrl::Instance() ? MapCtrl::Instance()->MapFactor() : 1.f;
  const float scaleMul = factor * static_cast<float>(p) / 100.f;
  // The scale is written only when it changes. With p = 50 and a map factor of 1, _scaleMul is 0.5
  // and the head's scale is 1.
  if (_scaleMul != scaleMul) {
    _scaleMul = scaleMul;
    head->transform().setLocalScale(Vector3::one() * (2.f * _scaleMul));
  }
  ForcedEraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, head->transform().position(),
                            static_cast<float>(p), EraseCallback(), true);
  events.TriggerEvent(erase);
}

void TurnBallDeckModel::OnTriggerCallBack(const std::vector<std::any>&) {
  _elo = 0.f;
}

void TurnBallDeckModel::Stop(BaseEventArgs& args) {
  BallDeckModel::Stop(args);
  _isMove = false;
  SetLength(0.f);
  ShowHead(false);
  // The spin loops without end, so it has to be killed explicitly.
  _spin.kill(false);
  stopAllRoutines();
}
