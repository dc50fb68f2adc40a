/*
 * Runs tasks as wrapper routines on one host component. CreateTask makes sure the host exists,
 * Start launches the wrapper on it, and the wrapper advances the task's routine until it ends or
 * Stop clears the running flag, then raises Finished.
 */
#include "extras/CoroutineTaskManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"

engine::Handle<CoroutineTaskManager>& CoroutineTaskManager::Singleton() {
  static engine::Handle<CoroutineTaskManager> singleton;
  static const bool registered = (engine::StaticReset::add(&singleton, [] { singleton = {}; }), true);
  (void)registered;
  return singleton;
}

CoroutineTaskManager* CoroutineTaskManager::Host() {
  return Singleton().get();
}

std::shared_ptr<CoroutineTaskManager::Task> CoroutineTaskManager::CreateTask(StepRoutine routine) {
  if (!Singleton().get()) {
    if (engine::SceneObject* object = engine::SceneObject::create("CoroutineTaskManager")) {
      Singleton() = engine::Handle<CoroutineTaskManager>(object->addComponent<CoroutineTaskManager>());
    }
  }
  return std::make_shared<Task>(std::move(routine));
}

void CoroutineTaskManager::Task::Start() {
  if (_running) return;
  CoroutineTaskManager* host = Singleton().get();
  if (!host) {
    engine::Log::error("CoroutineTaskManager: the task host is gone; make a task first", "game");
    return;
  }
  // Set before the launch because the wrapper's loop tests it; taken back if the host refuses the
  // routine.
  _running = true;
  if (!host->startRoutine(CallWrapper(shared_from_this()), "CallWrapper")) _running = false;
}

// The wrapper holds the task by shared pointer, so the task outlives its creator's reference while
// it runs.
engine::Routine CoroutineTaskManager::Task::CallWrapper(std::shared_ptr<Task> self) {
  // Waiting first lets a Stop or Pause made right after Start take effect before the first step.
  co_await engine::NextFrame{};
  while (self->_running) {
    if (self->_paused) {
      co_await engine::NextFrame{};
    } else if (self->_coroutine && self->_coroutine.MoveNext()) {
      co_await StepRoutine::Await(self->_coroutine.Current());
    } else {
      self->_running = false;
    }
  }
  self->Finished.Raise(self->_stopped);
}
