/*
 * Moves work between threads through a set of queues and a shared in-flight counter. Callers on
 * any thread take a shared pointer to the live dispatcher's queues and push under a lock, without
 * touching the component itself; update drains them on the main thread. RunAsync bypasses the
 * queues: it reserves a slot in the counter, then hands the action to the worker pool. awake
 * publishes a dispatcher's queues and onDisable withdraws them, after which queued calls are
 * dropped.
 */
#include "extras/PelkLoom.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WorkerPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace PelkFramework::Foundation {

namespace {

struct Shared {
  std::atomic<int> maxThreads{8};
  // Held by shared pointer so that a worker finishing late still has a counter to decrement. The
  // static reset leaves it alone: zeroing it with 3 actions in flight would let their decrements
  // take it to -3.
  std::shared_ptr<std::atomic<int>> numThreads = std::make_shared<std::atomic<int>>(0);
  std::mutex currentLock;
  PelkLoom* current = nullptr;  // main thread only
  std::shared_ptr<PelkLoom::Queues> currentQueues;
  std::atomic<bool> initialized{false};
};

Shared& shared() {
  static Shared state;
  static const bool registered = (engine::StaticReset::add(&state,
                                                           [] {
                                                             std::scoped_lock lock(state.currentLock);
                                                             state.current = nullptr;
                                                             state.currentQueues.reset();
                                                             state.initialized = false;
                                                             state.maxThreads = 8;
                                                           }),
                                  true);
  (void)registered;
  return state;
}

// Returns its own reference, so the queues outlive a dispatcher that is disabled while the caller
// is still pushing.
std::shared_ptr<PelkLoom::Queues> currentQueues() {
  std::scoped_lock lock(shared().currentLock);
  return shared().currentQueues;
}

}  // namespace

int PelkLoom::maxThreads() {
  return shared().maxThreads.load();
}

void PelkLoom::setMaxThreads(int value) {
  shared().maxThreads.store(value);
}

int PelkLoom::numThreads() {
  return shared().numThreads->load();
}

void PelkLoom::Initialize() {
  Shared& s = shared();
  if (s.initialized.load() || !engine::Application::isPlaying()) return;
  // Making the scene object belongs on the main thread; elsewhere the call finds no dispatcher.
  if (!engine::MainThreadQueue::isMainThread()) return;
  engine::SceneObject* object = engine::SceneObject::create("PelkLoom");
  if (!object) return;
  // Set only once the object exists, so a failed create leaves the next call free to try again.
  s.initialized.store(true);
  engine::SceneObject::keepAcrossScenes(object);
  object->addComponent<PelkLoom>();
}

PelkLoom* PelkLoom::Current() {
  Initialize();
  if (!engine::MainThreadQueue::isMainThread()) return nullptr;
  std::scoped_lock lock(shared().currentLock);
  return shared().current;
}

void PelkLoom::awake() {
  Shared& s = shared();
  std::scoped_lock lock(s.currentLock);
  s.current = this;
  s.currentQueues = queues_;
  s.initialized.store(true);
}

void PelkLoom::onDisable() {
  Shared& s = shared();
  std::scoped_lock lock(s.currentLock);
  // A newer dispatcher may have taken over in awake; an older one going away must not withdraw it.
  if (s.current != this) return;
  s.current = nullptr;
  s.currentQueues.reset();
}

void PelkLoom::QueueOnMainThread(Action action, float time) {
  Initialize();
  std::shared_ptr<Queues> q = currentQueues();
  if (!q) {
    engine::Log::warning("PelkLoom: no dispatcher for the main thread; the call is dropped", "game");
    return;
  }
  if (time != 0.f) {
    // A main-thread call at 10.0 with a delay of 0.5 is due at 10.5. A worker's call stays
    // unstamped, and an update at 10.02 makes it due at 10.52.
    std::optional<double> due;
    if (engine::MainThreadQueue::isMainThread())
      due = engine::Time::timeAsDouble() + static_cast<double>(time);
    std::scoped_lock lock(q->delayedLock);
    q->_delayed.push_back({due, std::move(action), q->nextSequence++});
    // Pushed under the same lock as the item, so index i means the same call in both lists.
    q->delays.push_back(time);
  } else {
    std::scoped_lock lock(q->actionsLock);
    q->_actions.push_back(std::move(action));
  }
}

std::nullptr_t PelkLoom::RunAsync(Action action) {
  Initialize();
  Shared& s = shared();
  std::atomic<int>& count = *s.numThreads;
  int inFlight = count.load();
  while (true) {
    if (inFlight >= s.maxThreads.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      inFlight = count.load();
      continue;
    }
    // Reserves the slot atomically. With a cap of 8 and two callers that both read 7, one raises
    // the count to 8; the other fails, gets 8 back in inFlight and goes on to wait.
    if (count.compare_exchange_weak(inFlight, inFlight + 1)) break;
  }
  engine::WorkerPool::shared().submit([counter = s.numThreads, action = std::move(action)] {
    try {
      if (action) action();
    } catch (...) {
      // Dropped without a trace, as the framework does.
    }
    // Reached after an exception too, because the catch swallows it; otherwise the slot would stay
    // taken for good.
    counter->fetch_sub(1);
  });
  return nullptr;
}

void PelkLoom::update() {
  Queues& q = *queues_;
  {
    // The batch is swapped out and run after the lock is released, since an action may itself
    // queue work and would block on the same mutex. A plain action queued that way waits for the
    // next update.
    std::scoped_lock lock(q.actionsLock);
    _currentActions.clear();
    std::swap(_currentActions, q._actions);
  }
  for (const Action& a : _currentActions) {
    if (a) a();
  }
  _currentActions.clear();

  const double now = engine::Time::timeAsDouble();
  {
    std::scoped_lock lock(q.delayedLock);
    _currentDelayed.clear();
    // Due items are collected first and erased afterwards, so this index never shifts. They run in
    // queue order, not by due time: items due at 5 and then 3 both run at 6, the 5 first.
    for (size_t i = 0; i < q._delayed.size(); ++i) {
      auto& item = q._delayed[i];
      if (!item.time) item.time = now + static_cast<double>(q.delays[i]);  // a worker's call, taken in now
      if (*item.time <= now) _currentDelayed.push_back(item);
    }
    for (const auto& due : _currentDelayed) {
      auto found = std::find(q._delayed.begin(), q._delayed.end(), due);
      if (found == q._delayed.end()) continue;
      // Erased before the item, because erasing from _delayed invalidates found.
      q.delays.erase(q.delays.begin() + (found - q._delayed.begin()));
      q._delayed.erase(found);
    }
  }
  for (const auto& item : _currentDelayed) {
    if (item.action) item.action();
  }
  _currentDelayed.clear();
}

}  // namespace PelkFramework::Foundation
