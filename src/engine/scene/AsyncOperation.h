#pragma once
// A scene load or unload that finishes over later frames; routines can co_await a shared_ptr to one.
namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  // 0 when started, 0.9 once loaded and waiting to activate, 1 when done.
  float progress() const { return progress_; }

  // Driven by the scene manager.
  void setProgress(float progress) { progress_ = progress; }
  void finish() {
    progress_ = 1.f;
    done_ = true;
  }

 private:
  float progress_ = 0.f;
  bool done_ = false;
};

}  // namespace engine
