/*
 * Spreads one firing over time: Fire() registers a repeating timer, Tick() shoots on it and Stop()
 * cancels it. The timer handle doubles as the sign that a burst is running, so it is emptied when
 * the burst completes or is stopped.
 */
#include "battle/cannons/GeneralBallDeckModel.h"

#include "battle/detail/EffectPlay.h"
#include "core/Timer.h"

void GeneralBallDeckModel::Fire() {
  if (_timerEvent || !_ball) return;
  _count = 0;
  // The callback goes through a handle, so a tick after the cannon is gone does nothing.
  engine::Handle<GeneralBallDeckModel> self(this);
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(1.f, _ball->ballCount,
                               [self](std::vector<std::any>&) {
                                 if (GeneralBallDeckModel* deck = self.get()) deck->Tick();
                               })
                    .AddTo(&sceneObject());
  _timerEvent->m_currentTimer = 1.f;  // the first tick comes at the next timer pass
}

// Ticks outside the fight fire nothing and are not counted.
void GeneralBallDeckModel::Tick() {
  if (!battle::detail::Fighting() || !_ball) return;
  engine::Transform* fire = FireTrans();
  FirePlainShot(fire ? fire->position() : transform().position(), Angle());
  // With a ballCount of 3, the third counted shot ends the burst.
  if (++_count >= _ball->ballCount) {
    Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
    _timerEvent = {};
  }
}

void GeneralBallDeckModel::Stop(BaseEventArgs& args) {
  BallDeckModel::Stop(args);
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
}
