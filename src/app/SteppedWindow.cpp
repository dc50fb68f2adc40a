/*
 * Steps time per pump and rations shown frames: at speed 4, each pump adds 0.25 of one.
 */
#include "app/SteppedWindow.h"

void SteppedWindow::pump() {
  _window.pump();
  _now += kFrameSeconds;
  _framesOwed += 1.0 / _speed;
}

bool SteppedWindow::wantsFrame() {
  if (_framesOwed < 1.0) return false;
  _framesOwed -= 1.0;
  return _window.wantsFrame();
}
