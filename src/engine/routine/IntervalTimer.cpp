/*
 * Keeps interval timers in subscription order and ticks the due ones on each advance. A
 * subscription holds a weak pointer and a generation number, so it neither keeps a timer alive nor
 * reaches a later use of the same entry. Finished entries move from entries_ to spare_ at the end
 * of advance, and add takes them from there before it allocates.
 */
#include "engine/routine/IntervalTimer.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Guard.h"

namespace engine {

namespace {

// A negative count skips the last test and so runs without limit, while a count of 0 is finished
// before its first tick.
bool finished(const detail::IntervalEntry& e) {
  return e.disposed || !e.owner.get() || (e.count >= 0 && e.fired >= e.count);
}

}  // namespace

std::shared_ptr<detail::IntervalEntry> TimerSubscription::live() const {
  auto entry = entry_.lock();
  if (!entry || entry->generation != generation_) return nullptr;
  return entry;
}

void TimerSubscription::dispose() {
  if (auto entry = live()) entry->disposed = true;
}

bool TimerSubscription::active() const {
  auto entry = live();
  return entry && !finished(*entry);
}

std::shared_ptr<detail::IntervalEntry> IntervalTimers::takeEntry() {
  if (spare_.empty()) return std::make_shared<detail::IntervalEntry>();
  std::shared_ptr<detail::IntervalEntry> entry = std::move(spare_.back());
  spare_.pop_back();
  // The generation outlives the reset: an entry last used as 3 comes back as 4, and a subscription
  // still holding 3 finds nothing in live().
  const uint32_t generation = entry->generation + 1;
  *entry = detail::IntervalEntry{};
  entry->generation = generation;
  return entry;
}

void IntervalTimers::recycle(std::shared_ptr<detail::IntervalEntry> entry) {
  // The callbacks go now, as they would with the entry: what they hold must not outlive the timer.
  entry->onTick = nullptr;
  entry->onDue = nullptr;
  entry->disposed = true;
  spare_.push_back(std::move(entry));
}

TimerSubscription IntervalTimers::add(Object& owner, double now, double period, int count,
                                      std::function<void(int)> onTick, std::function<void()> onDue) {
  std::shared_ptr<detail::IntervalEntry> entry = takeEntry();
  entry->owner = Handle<Object>(&owner);
  entry->start = now;
  // A negative period becomes 0, which makes the timer due at the next advance.
  entry->period = std::max(period, 0.0);
  entry->count = count;
  entry->onTick = std::move(onTick);
  entry->onDue = std::move(onDue);
  entries_.push_back(entry);
  return TimerSubscription(entry);
}

void IntervalTimers::advance(double now) {
  // Timers subscribed by a tick wait for the next frame.
  const size_t existing = entries_.size();
  for (size_t i = 0; i < existing; ++i) {
    // This copy keeps the entry in place during its callback, which may subscribe a new timer and
    // make entries_ reallocate.
    std::shared_ptr<detail::IntervalEntry> entry = entries_[i];
    if (finished(*entry)) continue;
    // With start 10, period 0.5 and two ticks fired, the next is due at 10 + 3 * 0.5 = 11.5.
    // Counting from the start keeps late frames from shifting later ticks.
    double due = entry->start + static_cast<double>(entry->fired + 1) * entry->period;
    if (now < due) continue;
    // Counted before the call, so a timer on its last tick already reads as inactive inside its
    // own callback.
    int tick = entry->fired++;
    guarded(entry->owner.get(), "interval timer", [&] {
      if (entry->onTick) entry->onTick(tick);
      if (entry->onDue) entry->onDue();
    });
  }
  // Live entries slide down over the finished ones, which keeps subscription order, including
  // timers added during the ticks above.
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (finished(*entries_[i])) {
      recycle(std::move(entries_[i]));
    } else {
      if (i != kept) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
  }
  entries_.resize(kept);
}

TimerSubscription interval(Object& owner, float period, int count, std::function<void(int)> onTick) {
  Engine* engine = Engine::current();
  // Without a current engine the caller gets an empty subscription, whose dispose() does nothing.
  if (!engine) return {};
  return engine->intervals().add(owner, engine->timeState().time, static_cast<double>(period), count,
                                 std::move(onTick));
}

TimerSubscription timerOnce(Object& owner, float due, std::function<void()> onDue) {
  Engine* engine = Engine::current();
  if (!engine) return {};
  return engine->intervals().add(owner, engine->timeState().time, static_cast<double>(due), 1, nullptr,
                                 std::move(onDue));
}

}  // namespace engine
