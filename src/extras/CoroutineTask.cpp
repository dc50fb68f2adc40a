/*
 * Relays a task's Finished event through a handle that may die first: the destructor clears the
 * shared pointer, then unsubscribes.
 */
#include "extras/CoroutineTask.h"

CoroutineTask::CoroutineTask(StepRoutine routine, bool autoStart)
    : _task(CoroutineTaskManager::CreateTask(std::move(routine))),
      self_(std::make_shared<CoroutineTask*>(this)) {
  subscription_ = _task->Finished.Add([self = self_](bool manual) {
    if (*self) (*self)->TaskFinished(manual);
  });
  // Comes last, so the handler is subscribed before the task can run.
  if (autoStart) Start();
}

CoroutineTask::~CoroutineTask() {
  *self_ = nullptr;
  _task->Finished.Remove(subscription_);
}

void CoroutineTask::TaskFinished(bool manual) {
  if (Finished.HasHandlers()) Finished.Raise(manual);
}
