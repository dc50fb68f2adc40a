/*
 * Moves tweens through time. A top-level tween is stepped by advance(), while a sequence places
 * its children with seekLocal(), forwards or backwards; both reach playSpan(), where a value tween
 * writes its property and a sequence runs its items. Callbacks may kill the tween, so the stepping
 * code tests killed again after running them. Resetting keeps the captured start value, whereas
 * restart() clears started so that the next run captures anew.
 */
#include "engine/animation/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Guard.h"

namespace engine::detail {

// A delay of 1, a duration of 2 and 3 loops give 1 + 2 * 3 = 7. An endless tween of zero duration
// stays finite, because moveTo() ends it at once.
double TweenCore::fullDuration() const {
  if (endless() && duration > 0.0) return std::numeric_limits<double>::infinity();
  return delay + duration * std::max(loops, 1);
}

void TweenCore::runCallback(const TweenCallback& fn, const char* what) {
  if (!fn || killed) return;
  guarded(target.get(), what, fn);
}

void TweenCore::start() {
  started = true;
  capture();
  runCallback(onStart, "tween onStart");
}

// Relies on cycle already being the one that `at` falls in: with duration 2 and cycle 1, second 3
// gives (3 - 2) / 2 = 0.5.
double TweenCore::fraction(double at) const {
  if (duration <= 0.0) return 1.0;
  return std::clamp((at - cycle * duration) / duration, 0.0, 1.0);
}

// The tween timeline: the delay runs first, then start() captures the start value and raises onStart.
// `position` counts seconds past the delay over all cycles; moveTo plays each crossed cycle to its end and
// the last one in part (playSpan), carrying leftover time, then raises onUpdate, onStepComplete per cycle
// and, at the full duration, applies the exact end and raises onComplete. A sequence's span runs its
// items' timeline (seekLocal, either way). Design: docs/engine.md, "The tween timeline".
void TweenCore::advance(double dt) {
  if (killed || paused || completed) return;
  if (targetLost()) {
    kill(false);
    return;
  }
  if (!started) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    dt = delayElapsed - delay;
    start();
    if (killed) return;
  }
  if (moveTo(position + dt, false) && autoKill && !killed) kill(false);
}

bool TweenCore::moveTo(double goal, bool finish) {
  appliedOnce_ = true;
  int crossed = 0;
  bool finishing = finish;
  // With no length to divide by, one cycle is played straight to its end and the tween finishes,
  // even when endless.
  if (duration <= 0.0) {
    playSpan(0, 0.0, 1.0);
    crossed = 1;
    finishing = true;
  } else {
    if (finish) {
      goal = endless() ? (cycle + 1) * duration : loops * duration;
    } else if (!endless() && goal >= loops * duration) {
      goal = loops * duration;
      finishing = true;
    }
    // With duration 2 and 3 loops, going from 1.5 to 4.5 plays cycle 0 from 0.75 to 1, cycle 1
    // whole and cycle 2 up to 0.25, so crossed is 2.
    while (!killed) {
      const double cycleEnd = (cycle + 1) * duration;
      if (goal < cycleEnd) {
        playSpan(cycle, fraction(position), fraction(goal));
        position = goal;
        break;
      }
      playSpan(cycle, fraction(position), 1.0);
      position = cycleEnd;
      ++crossed;
      // Leaving before the next cycle begins keeps the exact end applied; beginCycle() could set a
      // sequence's children back to their start.
      if (finishing && goal <= cycleEnd) break;
      if (killed) break;
      ++cycle;
      beginCycle(cycle);
    }
  }
  if (killed) return false;
  runCallback(onUpdate, "tween onUpdate");
  for (int i = 0; i < crossed && !killed; ++i) {
    ++completedCycles;
    runCallback(onStepComplete, "tween onStepComplete");
  }
  if (!finishing || killed) return false;
  completed = true;
  runCallback(onComplete, "tween onComplete");
  return true;
}

// Plays only the goal's cycle, from its end when the position lay in a later one: with duration 2,
// going from 5 to 3 plays cycle 1 from 1 to 0.5. Clearing completed lets the tween run forward
// again.
void TweenCore::moveBackTo(double goal) {
  const int last = endless() ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
  const int goalCycle = duration > 0.0 ? std::min(static_cast<int>(std::floor(goal / duration)), last) : 0;
  const double from = goalCycle == cycle ? fraction(position) : 1.0;
  cycle = goalCycle;
  completed = false;
  playSpan(cycle, from, fraction(goal));
  position = goal;
  runCallback(onUpdate, "tween onUpdate");
}

void TweenCore::seekLocal(double t) {
  if (killed) return;
  double local = t - delay;
  if (local < 0.0) {
    if (!started) return;
    local = 0.0;
  }
  if (!started) {
    start();
    if (killed) return;
  }
  local = std::min(local, fullDuration() - delay);
  // An equal position still has to be applied once, so that a child reached exactly at its start
  // writes its start value.
  if (local > position || (local == position && !appliedOnce_)) {
    if (!completed) moveTo(local, false);
  } else if (local < position) {
    moveBackTo(local);
  }
}

void TweenCore::finishNow() {
  if (completed || killed) return;
  if (!started) {
    start();
    if (killed) return;
  }
  moveTo(position, true);
}

void TweenCore::kill(bool complete) {
  if (killed) return;
  if (complete) finishNow();
  if (killed) return;
  raiseKilled();
}

// killed is set first, so a kill() made from onKill returns at once. That also shuts
// runCallback(), which is why onKill goes to guarded() directly.
void TweenCore::raiseKilled() {
  killed = true;
  if (onKill) guarded(target.get(), "tween onKill", onKill);
}

void TweenCore::complete() {
  finishNow();
  if (autoKill) kill(false);
}

void TweenCore::restart() {
  if (killed) return;
  // The reset must come while started is still true, since ValueTween writes its start value back
  // only then. Clearing it afterwards makes the next run wait out the delay and capture again.
  if (started) resetToStart();
  started = false;
  completed = false;
  paused = false;
  delayElapsed = 0.0;
}

void TweenCore::resetToStart() {
  position = 0.0;
  cycle = 0;
  completedCycles = 0;
  completed = false;
  appliedOnce_ = false;
}

void ValueTween::capture() {
  if (plugin) plugin->capture(isFrom, relative);
}

void ValueTween::resetToStart() {
  if (started && plugin) plugin->apply(0.f, 0, snapping);
  TweenCore::resetToStart();
}

void ValueTween::playSpan(int k, double /*from*/, double to) {
  if (!plugin) return;
  const bool backwards = loopType == LoopType::Yoyo && k % 2 == 1;
  const float progress = static_cast<float>(backwards ? 1.0 - to : to);
  const int increments = loopType == LoopType::Incremental ? k : 0;
  plugin->apply(evaluateEase(ease, progress), increments, snapping);
}

void SequenceCore::add(double at, TweenCore* child, TweenCallback callback) {
  auto it =
      std::upper_bound(items.begin(), items.end(), at, [](double t, const Item& i) { return t < i.at; });
  items.insert(it, Item{at, child, std::move(callback)});
  const double end = at + (child ? child->fullDuration() : 0.0);
  duration = std::max(duration, end);
}

void SequenceCore::shift(double seconds) {
  for (Item& i : items) i.at += seconds;
  lastAppendAt += seconds;
  duration += seconds;
}

bool SequenceCore::watches(const Object* o) const {
  if (TweenCore::watches(o)) return true;
  return std::any_of(items.begin(), items.end(),
                     [o](const Item& i) { return i.child && i.child->watches(o); });
}

void SequenceCore::raiseKilled() {
  for (Item& i : items) {
    if (i.child && !i.child->killed) i.child->raiseKilled();
  }
  TweenCore::raiseKilled();
}

void SequenceCore::resetToStart() {
  // Runs backwards so that, when several children drive one property, the earliest one writes its
  // start value last.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->child && it->child->started) it->child->resetToStart();
  }
  TweenCore::resetToStart();
  fresh_ = true;
}

void SequenceCore::beginCycle(int /*k*/) {
  if (loopType == LoopType::Yoyo) return;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->child && it->child->started) it->child->resetToStart();
  }
  fresh_ = true;
}

void SequenceCore::playSpan(int k, double from, double to) {
  const bool backwards = loopType == LoopType::Yoyo && k % 2 == 1;
  if (backwards) {
    from = 1.0 - from;
    to = 1.0 - to;
  }
  runTimeline(from * duration, to * duration);
}

// Forwards, a callback fires for times in (from, to], backwards in [to, from), so adjoining spans
// do not fire it twice: one at 1 s runs in the span 0 to 1, not in 1 to 1.5. fresh_ adds the start
// itself to a cycle's first span; without it a callback at 0 would be missed.
void SequenceCore::runTimeline(double from, double to) {
  if (to >= from) {
    // Indexing, not iterators: callbacks may not touch the items, but a child's seek may log.
    for (size_t n = 0; n < items.size() && !killed; ++n) {
      const Item& i = items[n];
      if (i.child) {
        if (to >= i.at) i.child->seekLocal(to - i.at);
      } else if ((fresh_ ? i.at >= from : i.at > from) && i.at <= to) {
        runCallback(i.callback, "sequence callback");
      }
    }
  } else {
    for (size_t n = items.size(); n-- > 0 && !killed;) {
      const Item& i = items[n];
      if (i.child) {
        // Children that never started have nothing to undo. One placed after `to` is held at 0,
        // which takes it back to its start.
        if (i.child->started) i.child->seekLocal(std::max(to - i.at, 0.0));
      } else if (i.at < from && i.at >= to) {
        runCallback(i.callback, "sequence callback");
      }
    }
  }
  fresh_ = false;
}

}  // namespace engine::detail
