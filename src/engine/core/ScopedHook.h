#pragma once
// The registration of a hook or handler: it stays registered while this object lives and is removed when
// it is destroyed, reset or assigned over, so no caller has to remember an id to remove.
#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] ScopedHook {
 public:
  ScopedHook() = default;
  // `unregister` runs once, when this registration ends; it must not throw.
  explicit ScopedHook(std::function<void()> unregister) : unregister_(std::move(unregister)) {}
  ~ScopedHook() { reset(); }

  ScopedHook(const ScopedHook&) = delete;
  ScopedHook& operator=(const ScopedHook&) = delete;
  ScopedHook(ScopedHook&& other) noexcept : unregister_(std::exchange(other.unregister_, nullptr)) {}
  ScopedHook& operator=(ScopedHook&& other) noexcept {
    if (this != &other) {
      reset();
      unregister_ = std::exchange(other.unregister_, nullptr);
    }
    return *this;
  }

  // Unregisters now; afterwards this object holds nothing.
  void reset() noexcept {
    if (auto unregister = std::exchange(unregister_, nullptr)) unregister();
  }
  // Leaves the hook registered for as long as its registry lives (the engine, or the process for the log).
  void release() noexcept { unregister_ = nullptr; }

  bool active() const noexcept { return static_cast<bool>(unregister_); }
  explicit operator bool() const noexcept { return active(); }

 private:
  std::function<void()> unregister_;
};

}  // namespace engine
