#include "engine/core/WorkerPool.h"

#include <algorithm>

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
