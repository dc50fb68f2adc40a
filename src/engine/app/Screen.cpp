/*
 * Answers screen size and safe area from the running engine, or 1080 x 1920 when there is none.
 * The dpi and the awake flag live in a static of their own and work without an engine.
 */
#include "engine/app/Screen.h"

#include "engine/app/Engine.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {
struct ScreenState {
  float dpi = 480.f;
  bool awake = false;
};
ScreenState& state() {
  static ScreenState s;
  static const bool registered = [] {
    // A static reset puts dpi back to 480 and clears the awake flag.
    StaticReset::add(&s, [] { s = ScreenState{}; });
    return true;
  }();
  (void)registered;
  return s;
}
}  // namespace

int Screen::width() {
  Engine* e = Engine::current();
  return e ? e->screenWidth() : 1080;
}
int Screen::height() {
  Engine* e = Engine::current();
  return e ? e->screenHeight() : 1920;
}
Rect Screen::safeArea() {
  Engine* e = Engine::current();
  if (!e) return Rect(0.f, 0.f, 1080.f, 1920.f);
  return e->safeArea();
}
float Screen::dpi() {
  return state().dpi;
}
void Screen::setDpi(float dpi) {
  state().dpi = dpi;
}
void Screen::keepAwake(bool on) {
  state().awake = on;
}
bool Screen::keptAwake() {
  return state().awake;
}

}  // namespace engine
