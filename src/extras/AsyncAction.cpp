/*
 * Two mutex-guarded lists carry actions to the main thread, and an atomic count limits the work
 * handed to the pool. Any thread may queue; update() takes what is ready under the lock and runs
 * it after unlocking, plain actions before delayed ones. Init() publishes the instance that other
 * threads read and onDestroy() withdraws it.
 */
#include "extras/AsyncAction.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "engine/time/Time.h"

namespace {
// Workers read the instance through this pointer, never through the main thread's handle table.
std::atomic<AsyncAction*>& published() {
  static std::atomic<AsyncAction*> instance{nullptr};
  return instance;
}
}  // namespace

AsyncAction* AsyncAction::Instance() {
  if (engine::MainThreadQueue::isMainThread()) return DDOLSingleton<AsyncAction>::Instance();
  AsyncAction* live = published().load();
  if (!live) engine::Log::warning("AsyncAction used off the main thread before it was made", "game");
  return live;
}

void AsyncAction::Init() {
  published().store(this);
}

void AsyncAction::onDestroy() {
  AsyncAction* self = this;
  // Clears the pointer only while it still names this object, so a newer published instance stays.
  published().compare_exchange_strong(self, nullptr);
}

int64_t AsyncAction::NowMilliseconds() {
  return static_cast<int64_t>(std::llround(engine::Time::realtimeAsDouble() * 1000.0));
}

void AsyncAction::QueueOnMainThread(Action action, int time) {
  if (time != 0) {
    std::scoped_lock lock(delayedLock);
    // A delay of 250 queued at 5000 is due at 5250: an update at 5240 leaves it, one at 5256 runs
    // it.
    _delayed.push_back(Item{NowMilliseconds() + time, std::move(action), nextSequence++});
    delayedCount.store(_delayed.size());
  } else {
    std::scoped_lock lock(actionsLock);
    _actions.push_back(std::move(action));
    actionsCount.store(_actions.size());
  }
}

std::nullptr_t AsyncAction::RunAsync(Action action) {
  // The test and the increment are one step, so racing callers cannot pass the cap together.
  std::atomic<int>& count = *numThreads;
  int inFlight = count.load();
  while (true) {
    if (inFlight >= maxThreads) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      inFlight = count.load();
      continue;
    }
    // A failed exchange reloads inFlight, so the cap is tested again before the next try.
    if (count.compare_exchange_weak(inFlight, inFlight + 1)) break;
  }
  engine::WorkerPool::shared().submit(
      [counter = numThreads, action = std::move(action)] { RunAction(action, *counter); });
  return nullptr;
}

void AsyncAction::RunAction(const Action& action, std::atomic<int>& counter) {
  try {
    if (action) action();
  } catch (const std::exception& e) {
    fmt::print(stdout, "{}\n", e.what());
    std::fflush(stdout);
  } catch (...) {
    fmt::print(stdout, "unknown exception\n");
    std::fflush(stdout);
  }
  // Reached after a caught exception too; otherwise the slot would stay taken and RunAsync could
  // block for good.
  counter.fetch_sub(1);
}

void AsyncAction::update() {
  // An idle frame costs two counter reads; the locks are taken only when something is queued.
  if (actionsCount.load(std::memory_order_acquire) != 0) {
    {
      std::scoped_lock lock(actionsLock);
      _currentActions.clear();
      // Running the actions from the swapped-out list lets them queue more without deadlock; plain
      // ones added meanwhile wait for the next update.
      std::swap(_currentActions, _actions);
      actionsCount.store(0);
    }
    for (const Action& a : _currentActions) {
      if (a) a();
    }
    _currentActions.clear();
  }
  if (delayedCount.load(std::memory_order_acquire) != 0) {
    const int64_t now = NowMilliseconds();
    {
      std::scoped_lock lock(delayedLock);
      _currentDelayed.clear();
      // Due items keep their queueing order, even when a later one had the earlier due time.
      for (const Item& item : _delayed) {
        if (item.time <= now) _currentDelayed.push_back(item);
      }
      for (const Item& due : _currentDelayed) {
        auto found = std::find(_delayed.begin(), _delayed.end(), due);
        if (found != _delayed.end()) _delayed.erase(found);
      }
      delayedCount.store(_delayed.size());
    }
    for (const Item& item : _currentDelayed) {
      if (item.action) item.action();
    }
    _currentDelayed.clear();
  }
}
