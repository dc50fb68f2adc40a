#pragma once
// Routines queued from any thread and started on the main thread, and a way for a worker thread to wait
// until such a routine has finished.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace PelkFramework::Foundation {

class MainThreadTask : public engine::Behaviour {
 public:
  // Set once, never reset.
  class Flag {
   public:
    bool IsSet() const { return m_isFinished.load() != 0; }
    void Set() { m_isFinished.store(1); }

   private:
    std::atomic<int> m_isFinished{0};
  };

  // On the main thread, once: records the thread and makes the host object "MainThreadTask", which dies
  // with its scene.
  static void Init();
  static void RunAsync(std::function<void()> action);
  static void RunAsync(engine::Routine routine);
  // Worker threads only: waits until the routine has ended (or thrown, or its host let it go), the
  // cancel flag is set, or the host is disabled. On the main thread it would wait for itself: it is
  // refused with an error and nothing is queued.
  static void RunUntilFinish(std::function<void()> action, const Flag* cancelFlag = nullptr);
  static void RunUntilFinish(engine::Routine routine, const Flag* cancelFlag = nullptr);
  static bool IsMainThread();

  // Routines waiting for a host.
  static int QueuedCount();

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  static engine::Routine OneStep(std::function<void()> action);
  static engine::Routine FinishWrapper(engine::Routine routine, std::shared_ptr<Flag> finished);
};

}  // namespace PelkFramework::Foundation
