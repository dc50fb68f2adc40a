#pragma once
// The state and timing of one tween, shared by value tweens and sequences. Internal to the engine:
// game code holds Tween handles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/detail/BlockRecycler.h"

namespace engine::detail {

// Tweens come and go every frame: their memory is recycled.
class TweenCore : public RecycledObject {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  Ease ease = kDefaultEase;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  double delay = 0.0;
  double duration = 0.0;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool snapping = false;
  bool relative = false;
  bool isFrom = false;
  std::string id;
  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // What keeps it alive: the target and its scene object (for a component target).
  Handle<Object> target;
  const Object* targetKey = nullptr;
  const Object* ownerKey = nullptr;
  TweenCore* parent = nullptr;  // the sequence that owns it
  uint32_t slot = 0;

  // Progress.
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  double delayElapsed = 0.0;
  double position = 0.0;  // seconds since the delay ended, over all cycles
  int cycle = 0;
  int completedCycles = 0;

  // A top-level step by dt seconds.
  void advance(double dt);
  // A sequence child moved to t seconds of its own time (delay included), either way.
  void seekLocal(double t);
  // Jumps to the end of the last cycle (the current one when endless) and raises onComplete.
  void finishNow();
  void kill(bool complete);
  void complete();
  void restart();
  // Back to the captured start value without callbacks (a sequence's Restart loop).
  virtual void resetToStart();

  bool endless() const { return loops < 0; }
  // Delay plus every cycle; infinite when endless.
  double fullDuration() const;
  bool targetLost() const { return !target.empty() && !target.get(); }
  virtual bool watches(const Object* o) const { return o == targetKey || o == ownerKey; }
  virtual void raiseKilled();

 protected:
  virtual void capture() {}
  // Plays cycle k from fraction `from` to `to` of it (from > to: backwards).
  virtual void playSpan(int k, double from, double to) = 0;
  virtual void beginCycle(int /*k*/) {}
  void runCallback(const TweenCallback& fn, const char* what);

 private:
  void start();
  // Forward to `goal`; true when this reached the end.
  bool moveTo(double goal, bool finish);
  void moveBackTo(double goal);
  double fraction(double at) const;
  bool appliedOnce_ = false;
};

// Where a value tween reads and writes: start captured at the first advance.
class TweenPlugin : public RecycledObject {
 public:
  virtual ~TweenPlugin() = default;
  virtual void capture(bool isFrom, bool relative) = 0;
  // eased: the cycle's eased progress; increments: whole changes added before it (Incremental).
  virtual void apply(float eased, int increments, bool snap) = 0;
};

class ValueTween final : public TweenCore {
 public:
  explicit ValueTween(std::unique_ptr<TweenPlugin> p) : plugin(std::move(p)) {}
  void resetToStart() override;
  std::unique_ptr<TweenPlugin> plugin;  // null for a delayed call

 protected:
  void capture() override;
  void playSpan(int k, double from, double to) override;
};

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double at = 0.0;
    TweenCore* child = nullptr;  // null for a callback
    TweenCallback callback;
  };
  std::vector<Item, RecyclingAllocator<Item>> items;  // in timeline order; ties keep insertion order
  double lastAppendAt = 0.0;

  void add(double at, TweenCore* child, TweenCallback callback);
  void shift(double seconds);
  void resetToStart() override;
  bool watches(const Object* o) const override;
  void raiseKilled() override;

 protected:
  void playSpan(int k, double from, double to) override;
  void beginCycle(int k) override;

 private:
  void runTimeline(double from, double to);
  bool fresh_ = true;  // items at the cycle's start have not been passed yet
};

}  // namespace engine::detail
