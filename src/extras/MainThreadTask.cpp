/*
 * Hands work from other threads to the main thread through one locked queue. RunAsync only queues,
 * while RunUntilFinish also wraps the routine so that its end sets a flag the caller polls. The
 * host component drains the queue in update and starts each routine there. Enabling or disabling
 * the host switches the shared stop flag that releases waiting callers.
 */
#include "extras/MainThreadTask.h"

#include <chrono>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework::Foundation {

namespace {

// The stop flag starts false, so a worker may queue and wait before a host exists.
struct State {
  std::atomic<std::thread::id> m_mainThreadID{};
  std::mutex queueLock;
  std::deque<engine::Routine> m_taskQueue;
  std::atomic<bool> m_stopped{false};
};

// The reset hook is registered once, on first use, and puts the state back in place, so references
// to it stay valid.
State& state() {
  static State s;
  static const bool registered = (engine::StaticReset::add(&s,
                                                           [] {
                                                             std::scoped_lock lock(s.queueLock);
                                                             s.m_taskQueue.clear();
                                                             s.m_stopped = false;
                                                             s.m_mainThreadID = std::thread::id();
                                                           }),
                                  true);
  (void)registered;
  return s;
}

void enqueue(engine::Routine routine) {
  std::scoped_lock lock(state().queueLock);
  state().m_taskQueue.push_back(std::move(routine));
}

// Sets the flag however the wrapper's frame goes away: ended, thrown, or dropped with its host.
struct SetOnExit {
  std::shared_ptr<MainThreadTask::Flag> flag;
  ~SetOnExit() { flag->Set(); }
};

}  // namespace

void MainThreadTask::Init() {
  state().m_mainThreadID.store(std::this_thread::get_id());
  if (engine::SceneObject* object = engine::SceneObject::create("MainThreadTask")) {
    object->addComponent<MainThreadTask>();
  }
}

bool MainThreadTask::IsMainThread() {
  return std::this_thread::get_id() == state().m_mainThreadID.load();
}

int MainThreadTask::QueuedCount() {
  std::scoped_lock lock(state().queueLock);
  return static_cast<int>(state().m_taskQueue.size());
}

engine::Routine MainThreadTask::OneStep(std::function<void()> action) {
  if (action) action();
  co_return;
}

engine::Routine MainThreadTask::FinishWrapper(engine::Routine routine, std::shared_ptr<Flag> finished) {
  // Built before the await, so the flag is set even if the routine throws.
  SetOnExit guard{std::move(finished)};
  co_await std::move(routine);
}

void MainThreadTask::RunAsync(std::function<void()> action) {
  RunAsync(OneStep(std::move(action)));
}

void MainThreadTask::RunAsync(engine::Routine routine) {
  enqueue(std::move(routine));
}

void MainThreadTask::RunUntilFinish(std::function<void()> action, const Flag* cancelFlag) {
  RunUntilFinish(OneStep(std::move(action)), cancelFlag);
}

void MainThreadTask::RunUntilFinish(engine::Routine routine, const Flag* cancelFlag) {
  // Until Init the recorded id matches no running thread, so the engine's own check is asked as
  // well.
  if (IsMainThread() || engine::MainThreadQueue::isMainThread()) {
    engine::Log::error("MainThreadTask.RunUntilFinish called on the main thread; refused", "game");
    return;
  }
  // Shared with the wrapper, because this caller may stop waiting before the routine ends.
  auto finished = std::make_shared<Flag>();
  enqueue(FinishWrapper(std::move(routine), finished));
  // Leaving on cancel or stop does not withdraw the routine. It may still run later, so whatever
  // it refers to must outlive this call, not just the wait.
  while (!finished->IsSet() && !(cancelFlag && cancelFlag->IsSet()) && !state().m_stopped.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void MainThreadTask::onEnable() {
  state().m_stopped.store(false);
}

void MainThreadTask::onDisable() {
  state().m_stopped.store(true);
}

void MainThreadTask::update() {
  while (true) {
    engine::Routine next;
    {
      // The lock is released before startRoutine; a routine that queued another while being
      // started would otherwise lock the same mutex twice. Work queued during the loop is picked
      // up in the same update.
      std::scoped_lock lock(state().queueLock);
      if (state().m_taskQueue.empty()) return;
      next = std::move(state().m_taskQueue.front());
      state().m_taskQueue.pop_front();
    }
    startRoutine(std::move(next));
  }
}

}  // namespace PelkFramework::Foundation
