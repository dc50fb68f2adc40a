#pragma once
// The base framework's timer service: timers identified by a 64-bit id, with completion, per-frame,
// per-second and countdown callbacks. Timers come from the manager's pool and go back to it.
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"

namespace PelkFramework {

class Timer {
 public:
  using Action = std::function<void()>;
  using FloatAction = std::function<void(float)>;

  // Each returns the new timer's id; ids start at 2 and grow by one per registration.
  static int64_t Register(float duration, Action onComplete, FloatAction onPerFrame = {},
                          FloatAction onPerSecond = {}, FloatAction onCountDown = {}, bool isLoop = false,
                          bool useRealTime = false, engine::Object* autoDestroyOwner = nullptr);
  static int64_t Wait(float duration, Action onComplete);
  static int64_t CountDown(float duration, Action onComplete, FloatAction onCountDown);
  static int64_t RunPerFrame(FloatAction onPerFrame, engine::Object* autoDestroyOwner = nullptr);
  static int64_t RunPerSecond(FloatAction onPerSecond, engine::Object* autoDestroyOwner = nullptr);
  static int64_t RunBySeconds(float duration, Action onComplete, engine::Object* autoDestroyOwner = nullptr);
  // Marks the live timer with that id cancelled; ids of 0 or less are ignored.
  static void Cancel(int64_t useId);

  // One tick; callbacks are not guarded.
  void OnUpdate(float deltaTime);
  void Clear();

  int64_t UseId = 0;
  bool IsCancelled = false;

 private:
  float ReadClock() const;
  static int64_t AllocUseId();

  float _duration = 0.f;
  Action _onComplete;
  FloatAction _onPerFrame;
  FloatAction _onPerSecond;
  FloatAction _onCountDown;
  bool _isLoop = false;
  bool _usesRealTime = false;
  engine::Handle<engine::Object> _autoDestroyOwner;
  bool _hasAutoDestroyOwner = false;
  float _startTime = 0.f;
  float _elapsedTimeTemp = 0.f;
  float _elapsedSecond = 0.f;
};

}  // namespace PelkFramework
