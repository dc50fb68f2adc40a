/*
 * Starts routines, polls their waits at two points of the frame and destroys their coroutines when
 * they finish, fail, are stopped or lose their host. A resumed coroutine runs until an awaiter
 * stores a new wait in its task, or until the root ends; control then returns to resume(), which
 * settles what happened. An ended task is recognised by its empty root and stays in tasks_ while a
 * walk is under way, because walks go by index and may nest.
 */
#include "engine/routine/detail/RoutineScheduler.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/ScopedCount.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using Kind = detail::RoutineWait::Kind;

namespace detail {

// Records the moment of suspension, against which resumeDue and resumeEndOfFrame later compare.
void stampWait(RoutineWait& wait) {
  Engine* e = Engine::current();
  if (!e) return;
  const TimeState& t = e->timeState();
  wait.frame = t.frameCount;
  wait.phase = t.phase;
  wait.fixedSteps = t.fixedSteps;
  if (wait.kind == Kind::Seconds) wait.since = t.time;
  if (wait.kind == Kind::Realtime) wait.since = Time::realtimeAsDouble();
  // Written as a negated test so that NaN, like zero and negative lengths, becomes a one-frame
  // wait.
  if ((wait.kind == Kind::Seconds || wait.kind == Kind::Realtime) && !(wait.seconds > 0.f)) {
    wait.kind = Kind::NextFrame;
  }
}

}  // namespace detail

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Coroutine finished) noexcept {
  promise_type& p = finished.promise();
  // A finished child hands control straight to its parent within the same resume, with no frame in
  // between. After a failure the parent is not continued, so an exception in a child ends the
  // whole routine and the parent cannot catch it.
  if (p.parent && p.task && !p.task->failed) {
    p.task->current = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::WaitAwaiter::await_suspend(Coroutine self) noexcept {
  detail::RoutineTask* task = promise->task;
  if (!task) return;
  // The suspended coroutine may be a nested one; the next resume has to enter it and not the root.
  task->current = self;
  detail::stampWait(wait);
  task->wait = std::move(wait);
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Coroutine parent) noexcept {
  promise_type& p = child.promise();
  p.parent = parent;
  // start() gives the task to the root alone, so a child gets it here, before its body runs and
  // reaches a wait.
  p.task = parent.promise().task;
  if (p.task) p.task->current = child;
  return child;
}

void Routine::promise_type::unhandled_exception() noexcept {
  if (!task) return;
  task->failed = true;
  // The exception is kept so that resume() can rethrow it under a guard that carries the routine's
  // name.
  task->error = std::current_exception();
}

RoutineScheduler::~RoutineScheduler() {
  clear();
}

RoutineHandle RoutineScheduler::start(Behaviour& host, Routine routine, std::string name) {
  if (!routine) return {};
  SceneObject& object = host.sceneObject();
  if (!object.activeInHierarchy()) {
    Log::warning(fmt::format("routine {} not started: {} is inactive", name, object.name()), "engine");
    return {};
  }
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = nextId_++;
  task->host = Handle<Behaviour>(&host);
  task->name = std::move(name);
  task->root = routine.release();
  // Must come before the first resume: without a task, an awaiter would suspend the routine with
  // no wait recorded.
  task->root.promise().task = task.get();
  task->current = task->root;
  detail::RoutineTask& started = *task;
  tasks_.push_back(std::move(task));
  // The id is copied first, because a routine that ends during this first resume may have its task
  // freed before resume() returns.
  RoutineHandle handle{started.id};
  resume(started);
  return handle;
}

void RoutineScheduler::resume(detail::RoutineTask& task) {
  // Resuming a coroutine that is running, or one that has ended, is undefined behaviour.
  ENGINE_ASSERT(!task.running && task.current && !task.current.done(),
                "resume of a routine that cannot go on");
  task.running = true;
  // Cleared before the body runs, since the next co_await writes a new wait here. Clearing it
  // afterwards would lose that one.
  task.wait = {};
  Engine* engine = Engine::current();
  Behaviour* host = task.host.get();
  if (engine && host) {
    engine->sceneTree().runHook(*host, "routine", [&] { task.current.resume(); });  // resume never throws
  } else {
    task.current.resume();
  }
  // Has to precede end(), which merely marks a task that is still running.
  task.running = false;
  if (task.failed) {
    guarded(task.host.get(), fmt::format("routine {}", task.name),
            [&] { std::rethrow_exception(task.error); });
    end(task);
  } else if (task.stopped || task.root.done()) {
    end(task);
  }
}

void RoutineScheduler::end(detail::RoutineTask& task) {
  if (task.running) {
    task.stopped = true;  // ends at its next suspension
    return;
  }
  if (task.root) {
    // The root is taken out first, so destructors run by destroy() already find the routine ended.
    // Destroying the root frame takes its nested children with it, as their awaiters live inside
    // it.
    auto root = std::exchange(task.root, {});
    root.destroy();
  }
  task.current = {};
  // During a walk, removing tasks would shift the indexes and free a task still in use; walkTasks
  // compacts afterwards.
  if (walking_ == 0) compact();
}

void RoutineScheduler::compact() {
  std::erase_if(tasks_, [](const auto& t) { return !t->root; });
}

template <class Body>
void RoutineScheduler::walkTasks(Body body) {
  {
    // A count and not a flag, because a resumed routine may itself call stopAll and start an inner
    // walk. The inner one must not compact under the outer.
    ScopedCount walking(walking_);
    body();
  }
  if (walking_ == 0) compact();
}

void RoutineScheduler::stop(Behaviour& host, RoutineHandle handle) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    auto& t = *tasks_[i];
    // The host is checked too, so a handle does nothing when given with another host. An empty
    // handle matches no task, as ids start at 1.
    if (t.id == handle.id && t.root && t.host.get() == &host) {
      // Outside a walk this may remove the task and shift the rest, so the loop ends here.
      end(t);
      return;
    }
  }
}

void RoutineScheduler::stop(Behaviour& host, std::string_view name) {
  walkTasks([&] {
    for (size_t i = 0; i < tasks_.size(); ++i) {
      auto& t = *tasks_[i];
      if (t.root && t.name == name && t.host.get() == &host) end(t);
    }
  });
}

void RoutineScheduler::stopAll(Behaviour& host) {
  walkTasks([&] {
    for (size_t i = 0; i < tasks_.size(); ++i) {
      auto& t = *tasks_[i];
      if (t.root && t.host.get() == &host) end(t);
    }
  });
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  // A routine stopped during its own run counts as ended at once, though its coroutine lasts until
  // it suspends.
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const auto& t) { return t->id == handle.id && t->root && !t->stopped; });
}

int RoutineScheduler::count() const {
  return static_cast<int>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->root && !t->stopped; }));
}

template <class Due>
void RoutineScheduler::resumeWhere(Due due) {
  walkTasks([&] {
    size_t startedBefore = tasks_.size();  // routines started meanwhile wait for the next pass
    for (size_t i = 0; i < startedBefore; ++i) {
      detail::RoutineTask& task = *tasks_[i];
      // Skips ended tasks still in place, and a routine that is itself on the call stack of this
      // pass.
      if (!task.root || task.running || task.stopped) continue;
      // A routine whose host is gone is ended without being resumed or its wait being asked.
      if (!task.host) {
        end(task);
        continue;
      }
      bool ready = false;
      // The guard's label is made only for a wait that throws: every waiting routine is asked each frame.
      try {
        ready = due(task.wait);
      } catch (...) {
        logGuardedFailure(task.host.get(), fmt::format("routine {} wait", task.name),
                          std::current_exception());
        end(task);
        continue;
      }
      if (ready) resume(task);
    }
  });
}

void RoutineScheduler::resumeDue() {
  Engine* e = Engine::current();
  if (!e) return;
  const TimeState& t = e->timeState();
  // Read once, so that all real-time waits in this pass are judged against the same instant.
  double realtime = Time::realtimeAsDouble();
  resumeWhere([&](const detail::RoutineWait& w) {
    switch (w.kind) {
      case Kind::NextFrame:
        // A strict comparison: a routine that waits again after being resumed in frame 7 goes on
        // in frame 8, not twice in 7.
        return t.frameCount > w.frame;
      case Kind::Seconds:
        // A wait of 0.5 stamped at time 2.0 is due in the first pass where the time is 2.5 or
        // more.
        return t.time - w.since >= static_cast<double>(w.seconds);
      case Kind::Realtime:
        return realtime - w.since >= static_cast<double>(w.seconds);
      case Kind::FixedStep:
        return t.fixedSteps > w.fixedSteps;
      case Kind::Until:
        // The frame test comes first, so the predicate is not called in the frame that suspended.
        return t.frameCount > w.frame && w.predicate && w.predicate();
      case Kind::While:
        return t.frameCount > w.frame && (!w.predicate || !w.predicate());
      case Kind::EndOfFrame:
      case Kind::None:
      default:
        return false;
    }
  });
}

void RoutineScheduler::resumeEndOfFrame() {
  Engine* e = Engine::current();
  if (!e) return;
  const TimeState& t = e->timeState();
  const int endPhase = static_cast<int>(FramePhase::EndOfFrame);
  resumeWhere([&](const detail::RoutineWait& w) {
    // A wait begun in frame 7 before the end phase is due at the end of frame 7. One begun in that
    // end phase is due at the end of frame 8, so a loop on this wait runs once a frame.
    return w.kind == Kind::EndOfFrame && (w.frame < t.frameCount || w.phase < endPhase);
  });
}

void RoutineScheduler::clear() {
  for (auto& t : tasks_) {
    // A running routine is left alone, since destroying a coroutine that is not suspended is
    // undefined behaviour.
    if (t->root && !t->running) {
      auto root = std::exchange(t->root, {});
      root.destroy();
    }
  }
  std::erase_if(tasks_, [](const auto& t) { return !t->root; });
}

}  // namespace engine
