#pragma once
// Raises a depth counter for the length of a scope, so a walk that an exception leaves still lowers it:
// a counter left raised would keep the owner thinking it is inside the walk for good.
namespace engine {

class [[nodiscard]] ScopedCount {
 public:
  explicit ScopedCount(int& counter) noexcept : counter_(counter) { ++counter_; }
  ~ScopedCount() { --counter_; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  int& counter_;
};

}  // namespace engine
