#pragma once
// A handle over a task of CoroutineTaskManager: start, pause, resume and stop, and one Finished report
// per run telling whether Stop ended it.
#include <memory>

#include "extras/CoroutineTaskManager.h"

class CoroutineTask {
 public:
  explicit CoroutineTask(StepRoutine routine, bool autoStart = true);
  ~CoroutineTask();
  CoroutineTask(const CoroutineTask&) = delete;
  CoroutineTask& operator=(const CoroutineTask&) = delete;

  FinishedEvent Finished;

  bool Running() const { return _task->Running(); }
  bool Paused() const { return _task->Paused(); }

  void Start() { _task->Start(); }
  void Stop() { _task->Stop(); }
  void Pause() { _task->Pause(); }
  void Resume() { _task->Resume(); }

 private:
  void TaskFinished(bool manual);

  std::shared_ptr<CoroutineTaskManager::Task> _task;
  // Shared with the task's handler, which may run after this handle is gone.
  std::shared_ptr<CoroutineTask*> self_;
  uint64_t subscription_ = 0;
};
