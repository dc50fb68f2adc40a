#pragma once
// Work posted from any thread, run on the main thread at the next frame begin.
#include <functional>

namespace engine {

class MainThreadQueue {
 public:
  static void post(std::function<void()> job);
  static bool isMainThread();
  // The engine: marks the calling thread as main.
  static void markMainThread();
  // Runs what was posted before this call, in order; posts made meanwhile wait for the next drain.
  static void drain();
  static void clear();
};

}  // namespace engine
