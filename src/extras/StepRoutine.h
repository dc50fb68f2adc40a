#pragma once
// A routine that its owner advances one step at a time, as the framework's task wrappers do: each step
// yields the wait the engine should make before the next one (nullptr or NextFrame: one frame).
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>
#include <variant>

#include "engine/routine/Routine.h"

class StepRoutine {
 public:
  using Step =
      std::variant<engine::NextFrame, engine::WaitSeconds, engine::WaitSecondsRealtime,
                   engine::WaitEndOfFrame, engine::WaitFixedStep, engine::WaitUntil, engine::WaitWhile>;

  struct promise_type {
    Step current;
    std::exception_ptr error;

    StepRoutine get_return_object() { return StepRoutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::suspend_always yield_value(std::nullptr_t) {
      current = engine::NextFrame{};
      return {};
    }
    template <class Wait>
    requires std::is_constructible_v<Step, Wait> std::suspend_always yield_value(Wait wait) {
      current = std::move(wait);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  StepRoutine() = default;
  StepRoutine(StepRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  StepRoutine& operator=(StepRoutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  StepRoutine(const StepRoutine&) = delete;
  StepRoutine& operator=(const StepRoutine&) = delete;
  ~StepRoutine() { reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  // Runs the next step; false once the routine has ended. An exception of the step is rethrown.
  bool MoveNext() {
    if (Done()) return false;
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
    return !handle_.done();
  }
  // The wait the last step yielded.
  const Step& Current() const { return handle_.promise().current; }

  // An engine routine that makes the engine wait as the step asks.
  static engine::Routine Await(Step step);

 private:
  explicit StepRoutine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};
