#include "engine/routine/IntervalTimer.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Guard.h"

namespace engine {

void TimerSubscription::dispose() {
  if (auto entry = entry_.lock()) entry->disposed = true;
}

bool TimerSubscription::active() const {
  auto entry = entry_.lock();
  return entry && !entry->disposed && entry->owner.get() && (entry->count < 0 || entry->fired < entry->count);
}

TimerSubscription IntervalTimers::add(Object& owner, double now, double period, int count,
                                      std::function<void(int)> onTick) {
  auto entry = std::make_shared<detail::IntervalEntry>();
  entry->owner = Handle<Object>(&owner);
  entry->start = now;
  entry->period = std::max(period, 0.0);
  entry->count = count;
  entry->onTick = std::move(onTick);
  entries_.push_back(entry);
  return TimerSubscription(entry);
}

void IntervalTimers::advance(double now) {
  // Timers subscribed by a tick wait for the next frame.
  const size_t existing = entries_.size();
  for (size_t i = 0; i < existing; ++i) {
    std::shared_ptr<detail::IntervalEntry> entry = entries_[i];
    if (entry->disposed || !entry->owner.get()) continue;
    if (entry->count >= 0 && entry->fired >= entry->count) continue;
    double due = entry->start + static_cast<double>(entry->fired + 1) * entry->period;
    if (now < due) continue;
    int tick = entry->fired++;
    if (entry->onTick) guarded(entry->owner.get(), "interval timer", [&] { entry->onTick(tick); });
  }
  std::erase_if(entries_, [](const std::shared_ptr<detail::IntervalEntry>& e) {
    return e->disposed || !e->owner.get() || (e->count >= 0 && e->fired >= e->count);
  });
}

TimerSubscription interval(Object& owner, float period, int count, std::function<void(int)> onTick) {
  Engine* engine = Engine::current();
  if (!engine) return {};
  return engine->intervals().add(owner, engine->timeState().time, static_cast<double>(period), count,
                                 std::move(onTick));
}

TimerSubscription timerOnce(Object& owner, float due, std::function<void()> onDue) {
  return interval(owner, due, 1, [fn = std::move(onDue)](int) {
    if (fn) fn();
  });
}

}  // namespace engine
