#pragma once
// Background threads for work that must not block the frame; results come back through futures.
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // max(1, processorCount - 1) threads.
  static WorkerPool& shared();
  int threadCount() const { return static_cast<int>(threads_.size()); }

  // Runs body(0) .. body(count - 1) on up to `threads` threads, the calling one included, and returns once
  // every index has run. Indices go out in order to whichever thread is free, so a pool busy with other
  // work only leaves more to the caller. The first exception a body throws is rethrown here.
  void runIndices(int count, int threads, const std::function<void(int)>& body);

  template <class F>
  auto submit(F&& work) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
    using Result = std::invoke_result_t<std::decay_t<F>>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(work));
    std::future<Result> result = task->get_future();
    enqueue([task] { (*task)(); });
    return result;
  }

 private:
  void enqueue(std::function<void()> job);
  void work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::queue<std::function<void()>> jobs_;
  std::vector<std::jthread> threads_;
};

}  // namespace engine
