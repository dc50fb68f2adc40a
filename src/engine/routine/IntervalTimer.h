#pragma once
// Reactive interval timers on scaled time: tick k of a subscription made at time t is due at
// t + (k + 1) * period and fires in the first routine phase that reaches it, at most one tick per frame
// (late ticks come one per frame, never batched). They run on while the owner is inactive and die, without
// a call, with the owner.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct IntervalEntry {
  Handle<Object> owner;
  double start = 0.0;
  double period = 0.0;
  int count = 0;  // negative: unbounded
  int fired = 0;
  std::function<void(int)> onTick;
  bool disposed = false;
};
}  // namespace detail

// One subscription. Copies refer to the same timer; dispose() stops it for good.
class TimerSubscription {
 public:
  TimerSubscription() = default;
  void dispose();
  // Neither disposed, nor finished, nor dead with its owner.
  bool active() const;

 private:
  friend class IntervalTimers;
  explicit TimerSubscription(std::shared_ptr<detail::IntervalEntry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<detail::IntervalEntry> entry_;
};

class IntervalTimers {
 public:
  TimerSubscription add(Object& owner, double now, double period, int count, std::function<void(int)> onTick);
  // The routine phase: every due timer ticks once, in subscription order.
  void advance(double now);
  void clear() { entries_.clear(); }
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<std::shared_ptr<detail::IntervalEntry>> entries_;
};

// count < 0: unbounded. Ticks are numbered from 0.
TimerSubscription interval(Object& owner, float period, int count, std::function<void(int)> onTick);
// One tick, `due` scaled seconds from now.
TimerSubscription timerOnce(Object& owner, float due, std::function<void()> onDue);

}  // namespace engine
