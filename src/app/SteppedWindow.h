#pragma once
// A window over a run that steps simulated frames of 1/60 s, as the headless run does, so the same seed
// gives the same lines in both. One frame in `speed` is shown; the window keeps its 60 shown frames a
// second, so the game runs `speed` times its own speed (1: as a player sees it).
#include "engine/backend/Backend.h"

class SteppedWindow final : public engine::Backend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // `speed` is at least 1.
  SteppedWindow(engine::Backend& window, double speed) : _window(window), _speed(speed) {}

  void pump() override;
  bool wantsFrame() override;
  void present(const engine::render::Frame& frame) override { _window.present(frame); }
  double realSeconds() override { return _now; }

 private:
  engine::Backend& _window;
  double _speed;
  double _now = 0.0;
  double _framesOwed = 0.0;  // shown frames due, one per `speed` stepped frames
};
