#pragma once
// Runs the routines of every host: resumption in start order at the routine and end-of-frame phases.
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

namespace detail {

struct RoutineTask {
  uint64_t id = 0;
  Handle<Behaviour> host;
  std::string name;
  Routine::Coroutine root;
  std::coroutine_handle<> current;  // the innermost nested routine
  RoutineWait wait;
  bool running = false;
  bool stopped = false;
  bool failed = false;
  std::exception_ptr error;
};

}  // namespace detail

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Behaviour& host, Routine routine, std::string name);
  void stop(Behaviour& host, RoutineHandle handle);
  void stop(Behaviour& host, std::string_view name);
  void stopAll(Behaviour& host);
  bool isRunning(RoutineHandle handle) const;
  int count() const;

  // Phase 5: every due wait except end of frame. Phase 9: end-of-frame waits.
  void resumeDue();
  void resumeEndOfFrame();
  void clear();

 private:
  template <class Due>
  void resumeWhere(Due due);
  // Runs a walk over tasks_ during which ended tasks stay in place; they are dropped once no walk is left.
  template <class Body>
  void walkTasks(Body body);
  void resume(detail::RoutineTask& task);
  void end(detail::RoutineTask& task);
  void compact();

  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  int walking_ = 0;
};

}  // namespace engine
