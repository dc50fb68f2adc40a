#pragma once
// Reactive interval timers on scaled time: tick k of a subscription made at time t is due at
// t + (k + 1) * period and fires in the first routine phase that reaches it, at most one tick per frame
// (late ticks come one per frame, never batched). They run on while the owner is inactive and die, without
// a call, with the owner. Finished timers are kept for the next subscription, so a warm frame that subscribes
// allocates nothing.
#include <cstdint>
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
  std::function<void()> onDue;  // a one-shot timer's call, which takes no tick
  bool disposed = false;
  // Counts the entry's reuses: a subscription to an earlier use stays dead.
  uint32_t generation = 0;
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
  explicit TimerSubscription(const std::shared_ptr<detail::IntervalEntry>& entry)
      : entry_(entry), generation_(entry->generation) {}
  // The entry while it still serves this subscription.
  std::shared_ptr<detail::IntervalEntry> live() const;
  std::weak_ptr<detail::IntervalEntry> entry_;
  uint32_t generation_ = 0;
};

class IntervalTimers {
 public:
  TimerSubscription add(Object& owner, double now, double period, int count, std::function<void(int)> onTick,
                        std::function<void()> onDue = {});
  // The routine phase: every due timer ticks once, in subscription order.
  void advance(double now);
  void clear() {
    entries_.clear();
    spare_.clear();
  }
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  std::shared_ptr<detail::IntervalEntry> takeEntry();
  void recycle(std::shared_ptr<detail::IntervalEntry> entry);

  std::vector<std::shared_ptr<detail::IntervalEntry>> entries_;
  std::vector<std::shared_ptr<detail::IntervalEntry>> spare_;  // finished, ready for reuse
};

// count < 0: unbounded. Ticks are numbered from 0.
TimerSubscription interval(Object& owner, float period, int count, std::function<void(int)> onTick);
// One tick, `due` scaled seconds from now.
TimerSubscription timerOnce(Object& owner, float due, std::function<void()> onDue);

}  // namespace engine
