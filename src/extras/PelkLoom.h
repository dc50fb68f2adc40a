#pragma once
// Thread dispatch on game time: actions queued for the main thread (at once or after a delay in seconds
// of scaled game time) and actions run on pooled worker threads with at most maxThreads in flight.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "extras/DelayedQueueItem.h"

namespace PelkFramework::Foundation {

class PelkLoom : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // Most worker actions in flight.
  static int maxThreads();
  static void setMaxThreads(int value);
  static int numThreads();

  // Initialize(), then the live dispatcher (null once it was disabled or destroyed: it is made once per
  // run, and only on the main thread while the application plays).
  static PelkLoom* Current();
  static void Initialize();

  // With no dispatcher the call is dropped with a warning. A delay is timed from the frame that takes
  // the call in, so a worker may queue delayed work too.
  static void QueueOnMainThread(Action action) { QueueOnMainThread(std::move(action), 0.f); }
  static void QueueOnMainThread(Action action, float time);
  // Blocks while maxThreads actions are in flight; the count never exceeds the cap. A worker's exception
  // is dropped. Returns no thread object.
  static std::nullptr_t RunAsync(Action action);

 protected:
  void awake() override;
  void onDisable() override;
  void update() override;

 public:
  // The queues, shared with callers on other threads for as long as any of them holds them.
  struct Queues {
    std::mutex actionsLock;
    std::vector<Action> _actions;
    std::mutex delayedLock;
    // Due time in seconds of game time; empty until the main thread stamps it.
    std::vector<DelayedQueueItem<std::optional<double>>> _delayed;
    std::vector<float> delays;  // beside _delayed: the requested delay of each item
    uint64_t nextSequence = 0;
  };

 private:
  std::shared_ptr<Queues> queues_ = std::make_shared<Queues>();
  std::vector<Action> _currentActions;
  std::vector<DelayedQueueItem<std::optional<double>>> _currentDelayed;
};

}  // namespace PelkFramework::Foundation
