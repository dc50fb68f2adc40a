/*
 * Runs a beam as a chain of timers. Init only places it; Show starts the warm-up, whose end lights
 * the column and registers both the repeating tick and the end of the attack, and End registers
 * the despawn. Each tick finds the contact point, stretches the column to it and raises an erase,
 * and an answer comes back through WipeCell as a hit on the map. Two game events can cut the chain
 * at any stage through ReturnPool.
 */
#include "battle/shots/LaserModel.h"

#include "battle/BattleEvents.h"
#include "battle/detail/BeamServices.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/ShotPower.h"
#include "engine/template/TemplatePool.h"

using engine::Vector3;

using battle::detail::Destroy;
using battle::detail::Events;
using battle::detail::Timers;

void BeamParts::Find(engine::Transform& root) {
  auto child = [&root](std::string_view name) {
    engine::Transform* t = root.find(name);
    return engine::Handle<engine::SceneObject>(t ? &t->sceneObject() : nullptr);
  };
  guang = child("guang");
  shouji = child("shouji");
  zhu = child("zhu");
}

void BeamParts::Show(const engine::Handle<engine::SceneObject>& part, bool shown) {
  if (engine::SceneObject* o = part.get()) o->setActive(shown);
}

// A missing part, skeleton or animation name is passed over quietly, so a prefab without one of
// them still runs through its whole timeline.
void BeamParts::Play(const engine::Handle<engine::SceneObject>& part, std::string_view name, bool loop) {
  engine::SceneObject* o = part.get();
  if (!o) return;
  if (auto* skeleton = o->getComponent<engine::SkeletonPlayer>()) {
    if (skeleton->data && skeleton->data->findAnimation(name)) skeleton->state().setAnimation(0, name, loop);
  }
}

void BeamParts::Reach(engine::Transform& from, Vector3 contact, float factor) const {
  const float ratio = MapCtrl::Instance() ? MapCtrl::Instance()->BallRatio() : 1.f;
  // The column hangs under a root that Init scaled by the same ratio, so dividing by it keeps the
  // world length independent of the map's size. At distance 10, factor 0.41 and ratio 0.5 the
  // local scale is 8.2, which the root halves to 4.1.
  const float d = Vector3::distance(from.position(), contact);
  if (engine::SceneObject* column = zhu.get())
    column->transform().setLocalScale(Vector3(1.f, d * factor / ratio, 1.f));
  if (engine::SceneObject* flash = shouji.get()) flash->transform().setPosition(contact);
}

void LaserModel::awake() {
  _parts.Find(transform());
  BeamParts::Show(_parts.guang, false);
  BeamParts::Show(_parts.zhu, false);
  // The listeners stay from awake to onDestroy, so a beam resting in the pool hears these events
  // too; ReturnPool has to cope with that.
  Events().AddListener(EnumEventType::Event_Game_Next, Listener::of<&LaserModel::ReturnPool>(this));
  Events().AddListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&LaserModel::ReturnPool>(this));
}

void LaserModel::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&LaserModel::ReturnPool>(this));
  Events().RemoveListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&LaserModel::ReturnPool>(this));
}

void LaserModel::Init(Vector3 pos, float angle, std::shared_ptr<Ball> ball) {
  _ball = std::move(ball);
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(Vector3(0.f, 0.f, angle)));
  const float ratio = MapCtrl::Instance() ? MapCtrl::Instance()->BallRatio() : 1.f;
  transform().setLocalScale(Vector3::one() * ratio);
}

// Call it once after Init. A second call during the warm-up would overwrite the handle of the
// first timer, which DestroyTimers could then no longer cancel.
void LaserModel::Show() {
  BeamParts::Show(_parts.zhu, false);
  BeamParts::Show(_parts.shouji, false);
  BeamParts::Show(_parts.guang, true);
  BeamParts::Play(_parts.guang, "start", false);
  engine::Handle<LaserModel> self(this);
  _showTimerEvent = Timers()
                        .Register(kWarmUpSeconds,
                                  [self](std::vector<std::any>&) {
                                    if (LaserModel* beam = self.get()) beam->OnWarmedUp();
                                  })
                        .AddTo(&sceneObject());
}

void LaserModel::OnWarmedUp() {
  BeamParts::Play(_parts.guang, "attack", true);
  BeamParts::Show(_parts.zhu, true);
  BeamParts::Show(_parts.shouji, true);
  // Has to be set before ticks arrive, because a tick that finds it false cancels its own timer.
  _isAttack = true;
  Attack();
  _showTimerEvent = {};
}

// The end is registered before the tick: the timer service steps the older first, so when both fall due
// in one pass the end runs first and that tick erases nothing.
void LaserModel::Attack() {
  engine::Handle<LaserModel> self(this);
  const float duration = _ball ? _ball->duration : 0.f;
  _hideTimerEvent = Timers()
                        .Register(duration,
                                  [self](std::vector<std::any>&) {
                                    LaserModel* beam = self.get();
                                    if (!beam) return;
                                    // The timer has fired, so its handle is dropped before End;
                                    // DestroyTimers then has nothing stale to destroy.
                                    beam->_hideTimerEvent = {};
                                    beam->End();
                                  })
                        .AddTo(&sceneObject());
  _attackTimerEvent = Timers()
                          .Register(kTickSeconds, -1,
                                    [self](std::vector<std::any>&) {
                                      if (LaserModel* beam = self.get()) beam->Tick();
                                    })
                          .AddTo(&sceneObject());
}

// Also the place where the repeating timer stops after a normal end. With a duration of 1.2 s the
// end falls between ticks; the tick at 1.5 s cancels the timer, before the finish at 1.7 s returns
// the beam. Keep kTickSeconds no longer than kFinishSeconds for this order to hold.
void LaserModel::Tick() {
  if (!_isAttack) {
    Destroy(_attackTimerEvent);
    return;
  }
  MapCtrl* map = MapCtrl::Instance();
  if (!map || !_ball) return;
  // Stored before the raise, since WipeCell reads it while the raise is still running. That is
  // also why the callback can hold a plain `this`.
  _contactPos = map->CellContactPoint(transform());
  _parts.Reach(transform(), _contactPos, 0.41f);
  EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, _contactPos,
                      static_cast<float>(ShotPower(_ball->radius)), [this] { WipeCell(); });
  Events().TriggerEvent(erase);
}

void LaserModel::End() {
  _isAttack = false;
  BeamParts::Show(_parts.shouji, false);
  BeamParts::Show(_parts.zhu, false);
  BeamParts::Play(_parts.guang, "finish", false);
  engine::Handle<LaserModel> self(this);
  _returnPoolTimerEvent = Timers()
                              .Register(kFinishSeconds,
                                        [self](std::vector<std::any>&) {
                                          LaserModel* beam = self.get();
                                          if (!beam) return;
                                          beam->_returnPoolTimerEvent = {};
                                          if (beam->sceneObject().activeSelf())
                                            engine::TemplatePool::shared().despawn(&beam->sceneObject());
                                        })
                              .AddTo(&sceneObject());
}

void LaserModel::WipeCell() {
  MapAttackArgs attack(EnumEventType::Event_Map_Attack, _contactPos);
  Events().TriggerEvent(attack);
}

// The timer callbacks check only that the beam exists, not which use of it they belong to. One
// left running could act on the beam's next use.
void LaserModel::DestroyTimers() {
  Destroy(_attackTimerEvent);
  Destroy(_showTimerEvent);
  Destroy(_hideTimerEvent);
  Destroy(_returnPoolTimerEvent);
}

void LaserModel::ReturnPool(BaseEventArgs&) {
  DestroyTimers();
  _isAttack = false;
  // A beam already back in the pool is inactive and must not be despawned a second time.
  if (sceneObject().activeSelf()) engine::TemplatePool::shared().despawn(&sceneObject());
}
