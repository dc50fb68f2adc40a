#pragma once
// The host of the framework's resumable tasks: a component on a plain scene object
// "CoroutineTaskManager" (not kept across scene loads), made on demand.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "extras/FinishedEvent.h"
#include "extras/StepRoutine.h"

class CoroutineTaskManager : public engine::Behaviour {
 public:
  // A routine stepped by a wrapper on the host, so that it can be paused between steps and stopped.
  class Task : public std::enable_shared_from_this<Task> {
   public:
    explicit Task(StepRoutine routine) : _coroutine(std::move(routine)) {}

    FinishedEvent Finished;

    bool Running() const { return _running; }
    bool Paused() const { return _paused; }
    bool Stopped() const { return _stopped; }

    // No effect while running. Runs on the stored host; after that host is gone, starting fails with an
    // error until CreateTask has made a new one.
    void Start();
    // Takes effect at the wrapper's next resumption: the routine is not advanced again.
    void Stop() {
      _stopped = true;
      _running = false;
    }
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }

   private:
    static engine::Routine CallWrapper(std::shared_ptr<Task> self);

    StepRoutine _coroutine;
    bool _running = false;
    bool _paused = false;
    bool _stopped = false;
  };

  // Makes the host when it is missing or destroyed; the task is not started.
  static std::shared_ptr<Task> CreateTask(StepRoutine routine);
  // The current host, or null.
  static CoroutineTaskManager* Host();

 private:
  static engine::Handle<CoroutineTaskManager>& Singleton();
};
