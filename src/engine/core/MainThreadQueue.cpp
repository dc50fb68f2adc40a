/*
 * Collects jobs from any thread in a mutex-guarded list, which drain() runs on the thread that
 * calls it.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

namespace {
struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> jobs;
  // The first thread to use the queue counts as main until markMainThread() is called.
  std::thread::id mainThread = std::this_thread::get_id();
};
QueueState& state() {
  static QueueState s;
  return s;
}
}  // namespace

void MainThreadQueue::post(std::function<void()> job) {
  if (!job) return;
  std::scoped_lock lock(state().mutex);
  state().jobs.push_back(std::move(job));
}

bool MainThreadQueue::isMainThread() {
  std::scoped_lock lock(state().mutex);
  return std::this_thread::get_id() == state().mainThread;
}

void MainThreadQueue::markMainThread() {
  std::scoped_lock lock(state().mutex);
  state().mainThread = std::this_thread::get_id();
}

void MainThreadQueue::drain() {
  std::vector<std::function<void()>> jobs;
  {
    std::scoped_lock lock(state().mutex);
    // Jobs run from the local list with the mutex released, so a job can call post() or
    // isMainThread() without deadlock.
    jobs.swap(state().jobs);
  }
  for (auto& job : jobs) guarded(nullptr, "main-thread job", job);
}

void MainThreadQueue::clear() {
  std::scoped_lock lock(state().mutex);
  state().jobs.clear();
}

}  // namespace engine
