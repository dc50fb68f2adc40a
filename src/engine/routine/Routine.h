/*
 * Defines what a routine may co_await and how each awaited value suspends it. The promise's
 * await_transform turns a wait type or a polled operation into a RoutineWait, which is stamped and
 * handed to the routine's task at suspension; an awaited Routine runs as a child inside its parent
 * instead. Promises in a nested chain point at one shared RoutineTask, which records the innermost
 * coroutine to resume. A Routine owns its coroutine until release() passes that duty on.
 */
#pragma once
// Routines: coroutines hosted by a Behaviour and resumed by the frame loop.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitFixedStep {};
// Counted on the engine's frame time, where WaitSecondsRealtime uses the real clock. For both, a
// length that is not above zero turns into a wait for the next frame.
struct WaitSeconds {
  float seconds = 0.f;
};
struct WaitSecondsRealtime {
  float seconds = 0.f;
};
// The predicate is first asked in a frame after the one that suspended, even if it already holds.
// An empty predicate never ends this wait.
struct WaitUntil {
  std::function<bool()> predicate;
};
// Unlike WaitUntil, an empty predicate ends this wait in the next frame.
struct WaitWhile {
  std::function<bool()> predicate;
};

// Anything that reports completion (an async load, a web request) can be awaited: it is polled
// like WaitUntil. Await a shared_ptr, or an object that outlives the wait.
template <class T>
concept PolledOperation = requires(const T& op) {
  { op.isDone() } -> std::convertible_to<bool>;
};

namespace detail {

struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedStep, Until, While };
  Kind kind = Kind::None;
  float seconds = 0.f;
  std::function<bool()> predicate;
  // Stamped when the routine suspends.
  int64_t frame = 0;
  // Tells an end-of-frame wait whether the end of the frame it began in was still ahead.
  int phase = 0;
  double since = 0.0;
  int64_t fixedSteps = 0;
};

struct RoutineTask;
void stampWait(RoutineWait& wait);

}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Coroutine = std::coroutine_handle<promise_type>;

  // Suspending at the end keeps the finished frame in existence, so that done() can still be asked
  // and the owner can destroy it.
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Coroutine finished) noexcept;
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    promise_type* promise;
    // Held here until suspension, then moved into the task, where the scheduler polls it.
    detail::RoutineWait wait;
    bool await_ready() noexcept { return false; }
    void await_suspend(Coroutine self) noexcept;
    void await_resume() noexcept {}
  };

  struct NestedAwaiter {
    Coroutine child;  // owned: destroyed with the awaiter, i.e. with the awaiting frame
    explicit NestedAwaiter(Coroutine c) : child(c) {}
    // The source gives up its child, so that a single awaiter destroys it.
    NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    // Awaiting an empty Routine does not suspend: the parent goes straight on.
    bool await_ready() noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Coroutine parent) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::RoutineTask* task = nullptr;
    Coroutine parent;

    Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
    // The body does not run at creation, which leaves time to set the promise's task before the
    // first wait needs it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame) { return make(detail::RoutineWait::Kind::NextFrame); }
    WaitAwaiter await_transform(WaitEndOfFrame) { return make(detail::RoutineWait::Kind::EndOfFrame); }
    WaitAwaiter await_transform(WaitFixedStep) { return make(detail::RoutineWait::Kind::FixedStep); }
    WaitAwaiter await_transform(WaitSeconds w) { return make(detail::RoutineWait::Kind::Seconds, w.seconds); }
    WaitAwaiter await_transform(WaitSecondsRealtime w) {
      return make(detail::RoutineWait::Kind::Realtime, w.seconds);
    }
    WaitAwaiter await_transform(WaitUntil w) {
      return make(detail::RoutineWait::Kind::Until, 0.f, std::move(w.predicate));
    }
    WaitAwaiter await_transform(WaitWhile w) {
      return make(detail::RoutineWait::Kind::While, 0.f, std::move(w.predicate));
    }
    // Ownership moves from the Routine to the awaiter, so destroying a suspended parent destroys
    // its child too.
    NestedAwaiter await_transform(Routine&& nested) { return NestedAwaiter(nested.release()); }
    template <PolledOperation Op>
    WaitAwaiter await_transform(std::shared_ptr<Op> op) {
      // The captured shared_ptr keeps the operation alive during the wait. A null one counts as
      // done, so the routine goes on in the next frame.
      return make(detail::RoutineWait::Kind::Until, 0.f, [op] { return !op || op->isDone(); });
    }
    template <PolledOperation Op>
    WaitAwaiter await_transform(Op& op) {
      return make(detail::RoutineWait::Kind::Until, 0.f, [&op] { return op.isDone(); });
    }

   private:
    WaitAwaiter make(detail::RoutineWait::Kind kind, float seconds = 0.f, std::function<bool()> pred = {}) {
      detail::RoutineWait wait;
      wait.kind = kind;
      wait.seconds = seconds;
      wait.predicate = std::move(pred);
      return WaitAwaiter{this, std::move(wait)};
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : coroutine_(std::exchange(o.coroutine_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      coroutine_ = std::exchange(o.coroutine_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  explicit operator bool() const { return static_cast<bool>(coroutine_); }
  // Leaves this Routine empty; from here on the caller has to destroy the coroutine.
  Coroutine release() { return std::exchange(coroutine_, {}); }

 private:
  explicit Routine(Coroutine c) : coroutine_(c) {}
  void reset() {
    if (coroutine_) coroutine_.destroy();
    coroutine_ = {};
  }
  Coroutine coroutine_;
};

// Identifies one started routine; empty when the routine could not start.
struct RoutineHandle {
  // The scheduler numbers routines from 1, so 0 can stand for none.
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
