/*
 * Fires a counted series of strikes from a fixed emitter. Init places it and starts the warm-up at
 * once; the warm-up's end registers a repeating timer, and each tick in the fight either strikes
 * or, once the count is used up, ends the series. A strike stretches the column to the contact
 * point and raises an erase, whose answer WipeCell passes on as a hit on the map. With a ballCount
 * of 2 and the fight running throughout, strikes come at 1.5 s and 2.5 s, the end at 3.5 s and the
 * despawn at 4 s.
 */
#include "battle/shots/LightModel.h"

#include "battle/BattleEvents.h"
#include "battle/detail/BeamServices.h"
#include "battle/detail/EffectPlay.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/ShotPower.h"
#include "engine/template/TemplatePool.h"

using engine::Vector3;

using battle::detail::Destroy;
using battle::detail::Events;
using battle::detail::Timers;

void LightModel::awake() {
  _parts.Find(transform());
  BeamParts::Show(_parts.guang, false);
  BeamParts::Show(_parts.zhu, false);
  Events().AddListener(EnumEventType::Event_Game_Next, Listener::of<&LightModel::ReturnPool>(this));
  Events().AddListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&LightModel::ReturnPool>(this));
}

void LightModel::onDestroy() {
  // Has to name the same methods and object as awake did, or the dispatcher would keep calling a
  // destroyed emitter.
  Events().RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&LightModel::ReturnPool>(this));
  Events().RemoveListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&LightModel::ReturnPool>(this));
}

void LightModel::Init(Vector3 pos, float angle, std::shared_ptr<Ball> ball) {
  _ball = std::move(ball);
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(Vector3(0.f, 0.f, angle)));
  const float ratio = MapCtrl::Instance() ? MapCtrl::Instance()->BallRatio() : 1.f;
  transform().setLocalScale(Vector3::one() * ratio);
  Show();
}

void LightModel::Show() {
  BeamParts::Show(_parts.guang, true);
  BeamParts::Play(_parts.guang, "start", false);
  engine::Handle<LightModel> self(this);
  _showTimerEvent = Timers()
                        .Register(kWarmUpSeconds,
                                  [self](std::vector<std::any>&) {
                                    if (LightModel* light = self.get()) light->OnWarmedUp();
                                  })
                        .AddTo(&sceneObject());
}

void LightModel::OnWarmedUp() {
  BeamParts::Play(_parts.guang, "attack", true);
  _isAttack = true;
  _showTimerEvent = {};
  _count = 0;
  // The extra tick is the one that ends the series: with a ballCount of 3, ticks one to three
  // strike and the fourth calls End.
  const int repeats = (_ball ? _ball->ballCount : 0) + 1;
  engine::Handle<LightModel> self(this);
  _attackTimerEvent = Timers()
                          .Register(kStrikeSeconds, repeats,
                                    [self](std::vector<std::any>&) {
                                      if (LightModel* light = self.get()) light->Strike();
                                    })
                          .AddTo(&sceneObject());
}

// Ticks outside the fight do nothing and are not counted.
void LightModel::Strike() {
  if (!battle::detail::Fighting() || !_ball) return;
  // Counted before the map is looked up, so a tick in the fight without a map still uses up a
  // strike.
  ++_count;
  if (_count > _ball->ballCount) {
    Destroy(_attackTimerEvent);
    End();
    return;
  }
  MapCtrl* map = MapCtrl::Instance();
  if (!map) return;
  BeamParts::Show(_parts.zhu, true);
  BeamParts::Show(_parts.shouji, true);
  // Played again at each strike without looping, so every bolt starts from its first frame.
  BeamParts::Play(_parts.zhu, "start", false);
  _contactPos = map->CellContactPoint(transform());
  _parts.Reach(transform(), _contactPos, 0.4f);
  BeamParts::Play(_parts.shouji, "hit", false);
  // Power is worked out anew for each strike, so a change in the player's bonus counts from the
  // next one. The callback runs inside the raise and reads the _contactPos set just above.
  EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, _contactPos,
                      static_cast<float>(ShotPower(_ball->radius)), [this] { WipeCell(); });
  Events().TriggerEvent(erase);
}

// Column and flash go dark at once, while the emitter stays for kFinishSeconds to play "finish".
void LightModel::End() {
  _isAttack = false;
  BeamParts::Show(_parts.shouji, false);
  BeamParts::Show(_parts.zhu, false);
  BeamParts::Play(_parts.guang, "finish", false);
  engine::Handle<LightModel> self(this);
  Timers()
      .Register(kFinishSeconds,
                [self](std::vector<std::any>&) {
                  LightModel* light = self.get();
                  // One of the two game events may have sent the emitter back during that time,
                  // and an inactive one must not be despawned again.
                  if (light && light->sceneObject().activeSelf())
                    engine::TemplatePool::shared().despawn(&light->sceneObject());
                })
      .AddTo(&sceneObject());
}

void LightModel::WipeCell() {
  MapAttackArgs attack(EnumEventType::Event_Map_Attack, _contactPos);
  Events().TriggerEvent(attack);
}

void LightModel::ReturnPool(BaseEventArgs&) {
  Destroy(_attackTimerEvent);
  Destroy(_showTimerEvent);
  _isAttack = false;
  if (sceneObject().activeSelf()) engine::TemplatePool::shared().despawn(&sceneObject());
}
