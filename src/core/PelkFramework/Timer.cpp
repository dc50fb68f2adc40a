/*
 * Takes timers from the manager's pool, fills them in and decides on each tick which callbacks are
 * due. The convenience starters all go through one registration call, which hands back an id that
 * callers later use to cancel. Ending a timer only sets a flag; the manager then clears the object
 * and pools it. Completion is measured on a clock, scaled or real, while the per-second count adds
 * up the deltas passed to each tick.
 */
#include "core/PelkFramework/Timer.h"

#include "core/PelkFramework/TimerManager.h"
#include "core/Timer.h"
#include "engine/core/StaticReset.h"
#include "engine/time/Time.h"

namespace PelkFramework {

namespace {

// The counter starts at 1 and is raised before use, so the first id is 2; the registered callback
// restores that start.
int64_t& allocUseId() {
  static int64_t id = 1;
  static const bool registered = (engine::StaticReset::add(&id, [] { id = 1; }), true);
  (void)registered;
  return id;
}

}  // namespace

int64_t Timer::AllocUseId() {
  return ++allocUseId();
}

float Timer::ReadClock() const {
  return _usesRealTime ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

// Dropping the callbacks also releases what they captured, so a pooled timer keeps none of it
// alive.
void Timer::Clear() {
  UseId = 0;
  _duration = 0.f;
  _onComplete = {};
  _onPerFrame = {};
  _onPerSecond = {};
  _onCountDown = {};
  _isLoop = false;
  _usesRealTime = false;
  _autoDestroyOwner = {};
  _hasAutoDestroyOwner = false;
  _startTime = 0.f;
  _elapsedTimeTemp = 0.f;
  _elapsedSecond = 0.f;
  IsCancelled = false;
}

int64_t Timer::Register(float duration, Action onComplete, FloatAction onPerFrame, FloatAction onPerSecond,
                        FloatAction onCountDown, bool isLoop, bool useRealTime,
                        engine::Object* autoDestroyOwner) {
  // The driver lives on the game timer's object; make sure it exists in this run.
  ::Foundation::Timer::Instance();
  std::shared_ptr<Timer> timer = TimerManager::Instance()->Get();
  timer->Clear();
  timer->UseId = AllocUseId();
  timer->_duration = duration;
  timer->_onComplete = std::move(onComplete);
  timer->_onPerFrame = std::move(onPerFrame);
  timer->_onPerSecond = std::move(onPerSecond);
  timer->_onCountDown = std::move(onCountDown);
  timer->_isLoop = isLoop;
  timer->_usesRealTime = useRealTime;
  // A null handle could mean no owner or a destroyed one; this flag tells them apart in OnUpdate.
  timer->_hasAutoDestroyOwner = autoDestroyOwner != nullptr;
  timer->_autoDestroyOwner = engine::Handle<engine::Object>(autoDestroyOwner);
  timer->_startTime = timer->ReadClock();
  return timer->UseId;
}

int64_t Timer::Wait(float duration, Action onComplete) {
  return Register(duration, std::move(onComplete));
}

int64_t Timer::CountDown(float duration, Action onComplete, FloatAction onCountDown) {
  return Register(duration, std::move(onComplete), {}, {}, std::move(onCountDown));
}

int64_t Timer::RunPerFrame(FloatAction onPerFrame, engine::Object* autoDestroyOwner) {
  // A negative duration never completes, so the timer runs until it is cancelled or its owner is
  // gone.
  return Register(-1.f, {}, std::move(onPerFrame), {}, {}, false, false, autoDestroyOwner);
}

int64_t Timer::RunPerSecond(FloatAction onPerSecond, engine::Object* autoDestroyOwner) {
  return Register(-1.f, {}, {}, std::move(onPerSecond), {}, false, false, autoDestroyOwner);
}

int64_t Timer::RunBySeconds(float duration, Action onComplete, engine::Object* autoDestroyOwner) {
  return Register(duration, std::move(onComplete), {}, {}, {}, true, false, autoDestroyOwner);
}

// Only marks the timer, so a callback may cancel while the manager is walking its list.
void Timer::Cancel(int64_t useId) {
  if (useId <= 0) return;
  std::shared_ptr<Timer> timer;
  if (TimerManager::Instance()->TryGet(useId, timer)) timer->IsCancelled = true;
}

void Timer::OnUpdate(float deltaTime) {
  if (IsCancelled) return;
  if (_hasAutoDestroyOwner && _autoDestroyOwner.get() == nullptr) {
    IsCancelled = true;
    return;
  }
  const float clock = ReadClock();
  if (_duration >= 0.f && clock >= _startTime + _duration) {
    if (_onComplete) _onComplete();
    if (!_isLoop) {
      IsCancelled = true;
      return;
    }
    // The next round counts from this tick, not from the due time: a 5 s loop seen at 5.1 is next
    // due at 10.1.
    _startTime = clock;
  }
  if (_onPerFrame) _onPerFrame(deltaTime);
  _elapsedTimeTemp += deltaTime;
  if (_elapsedTimeTemp >= 1.f) {
    // The remainder carries over: 0.9 plus a delta of 0.2 fires once and leaves 0.1.
    _elapsedTimeTemp -= 1.f;
    _elapsedSecond += 1.f;
    if (_onPerSecond) _onPerSecond(_elapsedSecond);
    if (_duration >= 0.f && _onCountDown) {
      // A duration of 3.5 reports 2.5, then 1.5, and the last 0.5 as 0.
      const float left = _duration - _elapsedSecond;
      _onCountDown(left >= 1.f ? left : 0.f);
    }
  }
}

}  // namespace PelkFramework
