/*
 * Each bomb runs on two phases told apart by _isUpCast, with _t as the clock of both: it counts
 * down while the bomb rises and up while it falls, and the vertical speed is kThrow times _t.
 * Throw takes bombs from the pool and Init sets their start and draws side and rise time.
 * fixedUpdate then drives Step, which sends erases during the fall. An erase that takes place
 * calls back into EraseMask, which may throw smaller bombs before the object returns to the pool.
 */
#include "battle/skills/SplitSkillChildModel.h"

#include "battle/BattleEvents.h"
#include "battle/detail/Lookups.h"
#include "battle/fx/FxCtrl.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/BaseSkillModel.h"
#include "battle/skills/EraseSender.h"
#include "core/EventDispatcher.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using battle::detail::MapCentre;
using engine::Vector3;

SplitSkillChildModel* SplitSkillChildModel::Take(std::string_view templatePath) {
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(templatePath);
  if (!object) return nullptr;  // the pool has logged the missing template
  auto* bomb = object->getComponent<SplitSkillChildModel>();
  return bomb ? bomb : object->addComponent<SplitSkillChildModel>();
}

Vector3 SplitSkillChildModel::Outward(Vector3 pos) {
  return pos + (pos - MapCentre()).normalized() * kStartOffset;
}

// The three bombs share start and speed settings and part only through the side and rise time that
// each Init draws for itself.
void SplitSkillChildModel::Throw(std::string_view templatePath, Vector3 start, float speed, float radius,
                                 float fxScale, bool secSplit, SkillType sender) {
  for (int i = 0; i < 3; ++i)
    if (SplitSkillChildModel* bomb = Take(templatePath)) {
      bomb->Init({start}, speed, radius, fxScale, true, secSplit);
      // Init leaves _sender alone, so a reused bomb would keep the kind of its previous thrower
      // without this line. Setting it after Init is early enough, because only Step reads it for
      // an erase.
      bomb->_sender = sender;
    }
}

void SplitSkillChildModel::awake() {
  // Built once and handed to every erase this bomb sends. It captures this, so it is valid only as
  // long as the component lives.
  _eraseCallBack = [this] { EraseMask(); };
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Next,
                                           Listener::of<&SplitSkillChildModel::Stop>(this));
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_ChangeModel,
                                           Listener::of<&SplitSkillChildModel::Stop>(this));
}

void SplitSkillChildModel::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&SplitSkillChildModel::Stop>(this));
    events->RemoveListener(EnumEventType::Event_Game_ChangeModel,
                           Listener::of<&SplitSkillChildModel::Stop>(this));
  }
}

void SplitSkillChildModel::Init(const std::vector<Vector3>& bezierPoints, float speed, float radius,
                                float fxScale, bool isSplit, bool secSplit) {
  _bezierPoints = bezierPoints;
  // Only the first point matters for the start; with an empty list the bomb starts where it
  // already stands.
  const Vector3 start = _bezierPoints.empty() ? transform().position() : _bezierPoints.front();
  transform().setPosition(start);
  MapCtrl* map = MapCtrl::Instance();
  const float s = 0.5f * (map ? map->BallRatio() : 1.f);
  transform().setLocalScale(Vector3(s, s, s));
  _speed = speed;
  _radius =
      BaseSkillModel::InActivityMode() ? static_cast<float>(BaseSkillModel::ActivityStep(radius)) : radius;
  _fxScale = fxScale;
  // Without this, the first Face of a reused bomb would measure its travel from where its last run
  // ended.
  _lastPos = start;
  _isSplit = isSplit;
  _secSplit = secSplit;
  _verticalDir = (MapCentre() - start).normalized();
  // Drawn in this order: the side, then the rise time.
  const bool left = engine::Random::range(0, 2) == 0;
  Rise(left, engine::Random::range(0.5f, 1.f));
}

void SplitSkillChildModel::Rise(bool left, float t) {
  _isLeft = left;
  // The cross product gives the side at right angles to the line toward the centre. For a bomb
  // above the centre that line is (0, -1, 0) and the result (-1, 0, 0); left flips it to (1, 0,
  // 0), which is left as seen when facing the centre.
  _horizontalDir = Vector3::cross(_verticalDir, Vector3(0.f, 0.f, 1.f));
  if (_isLeft) _horizontalDir = _horizontalDir * -1.f;
  _t = t;
  _isUpCast = true;
}

void SplitSkillChildModel::fixedUpdate() {
  Step(engine::Time::fixedDeltaTime());
}

void SplitSkillChildModel::Face(Vector3 pos) {
  const Vector3 travel = pos - _lastPos;
  // A zero travel has no direction to face, so the old heading stays.
  if (travel.sqrMagnitude() > 0.f) transform().setUp(travel);
  _lastPos = pos;
}

void SplitSkillChildModel::Step(float h) {
  if (_isUpCast) {
    // The clock drops before it is used. With _t = 0.5 and h = 0.02 the first step moves 3 * 0.48
    // * 0.02 = 0.0288 units outward and 0.02 sideways. The direction stays as Init set it for the
    // whole rise, and no erase is sent.
    _t -= h;
    Vector3 pos = transform().position() + _horizontalDir.normalized() * (kDrift * h);
    pos = pos + _verticalDir * (-kThrow * _t * h);
    transform().setPosition(pos);
    Face(pos);
    if (_t < 0.f) _isUpCast = false;
    return;
  }
  _t += h;
  Vector3 pos = transform().position();
  // During the fall the line to the centre is taken anew at each step, so the sideways drift bends
  // the path but the bomb still heads inward. The sign of the z axis keeps it on the side it rose
  // to.
  _verticalDir = (MapCentre() - pos).normalized();
  _horizontalDir = Vector3::cross(_verticalDir, Vector3(0.f, 0.f, _isLeft ? -1.f : 1.f));
  pos = pos + _horizontalDir.normalized() * (kDrift * h);
  pos = pos + _verticalDir * (kThrow * _t * h);
  transform().setPosition(pos);
  Face(pos);
  EraseMaskArgs args(EnumEventType::Event_Cell_EraseMask, pos, _radius, _eraseCallBack);
  // The scope must be open while the event is dispatched. The dispatch stays last in the step,
  // because the erase may call EraseMask and send this bomb back to the pool.
  EraseSender::Scope sender(_sender);
  EventDispatcher::Instance()->TriggerEvent(args);
}

void SplitSkillChildModel::EraseMask() {
  const Vector3 pos = transform().position();
  MapAttackArgs hit(EnumEventType::Event_Map_Attack, pos);
  EventDispatcher::Instance()->TriggerEvent(hit);
  if (FxCtrl* fx = FxCtrl::Instance()) fx->PlayFx(FxPrefabPath::fx_boom, pos, _fxScale, true);
  // This comes before ReturnPool, since the children take their start and values from this bomb,
  // and the pool could otherwise hand out this same object as one of them.
  if (_secSplit) SplitChild();
  ReturnPool();
}

void SplitSkillChildModel::SplitChild() {
  // Passing false for secSplit ends the chain after one more burst, so three such bombs make nine.
  // The effect shrinks to 0.8 of the parent's scale while the radius is passed on, and the
  // children use kTemplate whatever template the parent came from.
  Throw(kTemplate, Outward(transform().position()), _speed, _radius, kChildFxShare * _fxScale, false,
        _sender);
}

void SplitSkillChildModel::ReturnPool() {
  engine::TemplatePool::shared().despawn(&sceneObject());
}

void SplitSkillChildModel::Stop(BaseEventArgs&) {
  ReturnPool();
}
