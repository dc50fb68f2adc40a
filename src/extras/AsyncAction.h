#pragma once
// Hands work from any thread to the main thread (next frame, or after a delay in milliseconds of a
// steady clock) and runs work on pooled worker threads with at most maxThreads in flight.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "extras/DDOLSingleton.h"
#include "extras/DelayedQueueItem.h"

class AsyncAction : public DDOLSingleton<AsyncAction> {
 public:
  using Action = std::function<void()>;
  using Item = DelayedQueueItem<int64_t>;

  // The live instance. Made on first read on the main thread; from another thread only an existing
  // instance is returned (null, with a warning, before the main thread made it).
  static AsyncAction* Instance();

  int maxThreads = 8;
  // Actions handed to workers and not yet finished.
  int NumThreads() const { return numThreads->load(); }

  // A non-zero delay, negative too, waits on the delayed list; 0 runs at the next frame processing.
  void QueueOnMainThread(Action action) { QueueOnMainThread(std::move(action), 0); }
  void QueueOnMainThread(Action action, int time);
  // Blocks the caller while maxThreads actions are in flight; the count never exceeds the cap.
  // Returns no thread object (the original returns null).
  std::nullptr_t RunAsync(Action action);

  // Milliseconds on the steady clock the delays use (the engine's real time).
  static int64_t NowMilliseconds();

  void Init() override;
  // The frame processing, run by the engine every frame (public for benchmarks).
  void update() override;

 protected:
  void onDestroy() override;

 private:
  static void RunAction(const Action& action, std::atomic<int>& counter);

  // Shared with the workers, which may finish after this component is gone.
  std::shared_ptr<std::atomic<int>> numThreads = std::make_shared<std::atomic<int>>(0);
  std::mutex actionsLock;
  std::vector<Action> _actions;
  std::atomic<size_t> actionsCount{0};
  std::vector<Action> _currentActions;
  std::mutex delayedLock;
  std::vector<Item> _delayed;
  std::atomic<size_t> delayedCount{0};
  std::vector<Item> _currentDelayed;
  uint64_t nextSequence = 0;  // under delayedLock
};
