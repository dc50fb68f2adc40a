#pragma once
// Game singletons and mutable statics register how to reset themselves; every harness runs the resets first.
#include <functional>

namespace engine {

class StaticReset {
 public:
  // One reset per key: registering a key again replaces its reset, so re-created singletons do not pile up.
  static void add(const void* key, std::function<void()> reset);
  static void remove(const void* key);
  static void runAll();
};

}  // namespace engine
