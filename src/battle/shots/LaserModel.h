#pragma once
// The beam of the laser and flame cannons. It stands under the cannon's fire point: after a 2 s warm-up it
// erases where it meets the target every half second for the record's duration, then finishes and
// returns to its pool.
#include <memory>
#include <string_view>

#include "core/BaseEventArgs.h"
#include "core/TimerEvent.h"
#include "data/tables/Ball.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"

// The children and looks that the beam and the lightning share.
struct BeamParts {
  engine::Handle<engine::SceneObject> guang;   // the emitter
  engine::Handle<engine::SceneObject> shouji;  // the flash at the contact
  engine::Handle<engine::SceneObject> zhu;     // the column, stretched along its local y

  void Find(engine::Transform& root);
  static void Show(const engine::Handle<engine::SceneObject>& part, bool shown);
  // Plays an animation on a part's skeleton when it has one; the timelines never wait for looks.
  static void Play(const engine::Handle<engine::SceneObject>& part, std::string_view name, bool loop);
  // Stretches the column to the contact and puts the flash there.
  void Reach(engine::Transform& from, engine::Vector3 contact, float factor) const;
};

class LaserModel : public engine::Behaviour {
 public:
  static constexpr float kWarmUpSeconds = 2.f;
  static constexpr float kTickSeconds = 0.5f;
  static constexpr float kFinishSeconds = 0.5f;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<Ball> ball);
  void Show();
  void WipeCell();
  void ReturnPool(BaseEventArgs& args);

  bool IsAttack() const { return _isAttack; }
  engine::Vector3 ContactPos() const { return _contactPos; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnWarmedUp();
  void Attack();
  void Tick();
  void End();
  void DestroyTimers();

  std::shared_ptr<Ball> _ball;
  BeamParts _parts;
  bool _isAttack = false;
  Foundation::TimerEvent _attackTimerEvent;
  Foundation::TimerEvent _showTimerEvent;
  Foundation::TimerEvent _hideTimerEvent;
  Foundation::TimerEvent _returnPoolTimerEvent;
  engine::Vector3 _contactPos;
};
