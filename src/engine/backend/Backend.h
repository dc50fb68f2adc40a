#pragma once
// What the app loop runs on: an event pump, a presenter and a real-time clock.
#include "engine/render/Frame.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  // Events of the platform (input, window, quit) reach the engine here, before each frame.
  virtual void pump() {}
  // Whether this frame is to be drawn and presented; a backend without a screen asks only when it shows.
  virtual bool wantsFrame() { return false; }
  virtual void present(const render::Frame& /*frame*/) {}
  virtual double realSeconds() = 0;
};

// No window: each frame takes `frameSeconds` of simulated real time, so runs never sleep.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  void pump() override { now_ += frameSeconds_; }
  double realSeconds() override { return now_; }

 private:
  double frameSeconds_;
  double now_ = 0.0;
};

}  // namespace engine
