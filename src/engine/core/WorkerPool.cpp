#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/app/SystemInfo.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    threads_.emplace_back([this](std::stop_token stop) { work(stop); });
  }
}

WorkerPool::~WorkerPool() {
  for (auto& t : threads_) t.request_stop();
  wake_.notify_all();
  threads_.clear();  // joins
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool(std::max(1, SystemInfo::processorCount() - 1));
  return pool;
}

namespace {

// One runIndices call, shared with the helpers it asked for. Helpers that start after the last index was
// handed out find nothing to do and only drop their share.
struct IndexRun {
  const std::function<void(int)>* body = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable allRun;
  int finished = 0;  // guarded by mutex
  std::exception_ptr failure;

  void work() {
    for (int i = next++; i < count; i = next++) {
      try {
        (*body)(i);
      } catch (...) {
        std::scoped_lock lock(mutex);
        if (!failure) failure = std::current_exception();
      }
      std::scoped_lock lock(mutex);
      if (++finished == count) allRun.notify_all();
    }
  }

  void waitForAll() {
    std::unique_lock lock(mutex);
    allRun.wait(lock, [this] { return finished == count; });
  }
};

}  // namespace

void WorkerPool::runIndices(int count, int threads, const std::function<void(int)>& body) {
  if (count <= 0) return;
  auto run = std::make_shared<IndexRun>();
  run->body = &body;
  run->count = count;
  const int helpers = std::min({threads, count, threadCount() + 1}) - 1;
  for (int i = 0; i < helpers; ++i) enqueue([run] { run->work(); });
  run->work();
  run->waitForAll();
  if (run->failure) std::rethrow_exception(run->failure);
}

void WorkerPool::enqueue(std::function<void()> job) {
  {
    std::scoped_lock lock(mutex_);
    jobs_.push(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::work(std::stop_token stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
      if (jobs_.empty()) return;  // stop requested
      job = std::move(jobs_.front());
      jobs_.pop();
    }
    job();  // a packaged_task stores any exception in its future
  }
}

}  // namespace engine
