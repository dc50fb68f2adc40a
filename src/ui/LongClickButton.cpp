/*
 * Turns a held pointer into repeated long-press events. Pointer down arms the button, update adds
 * up the time and calls Press at the pace TierFor gives, and pointer up ends the repeats. A
 * default m_FirstTime means that no press is armed.
 */
#include "ui/LongClickButton.h"

#include "engine/time/Time.h"

namespace {

struct Tier {
  float interval;
  int firings;
};

// The limits are inclusive: a hold of exactly 3 s still gets the first tier. The last tier's five
// firings per 0.1 s come to about 50 a second.
Tier TierFor(float held) {
  if (held <= 3.f) return {0.1f, 1};
  if (held <= 6.f) return {0.05f, 1};
  if (held <= 10.f) return {1.f / 30.f, 1};
  return {0.1f, 5};
}

bool IsSet(engine::LocalTime t) {
  return t != engine::LocalTime{};
}

}  // namespace

void LongClickButton::ResetTime() {
  m_FirstTime = {};
  m_SecondTime = {};
}

void LongClickButton::Press() {
  if (_onLongButtonClick) {
    _onLongButtonClick->invoke();
  } else {
    ResetTime();
  }
}

void LongClickButton::onPointerDown(engine::PointerEventData& e) {
  engine::Button::onPointerDown(e);
  // A second pointer down during an armed press must not restart its timing.
  if (IsSet(m_FirstTime)) return;
  m_FirstTime = engine::Clock::localNow();
  _isDown = true;
  _internalTime = 0.f;
}

void LongClickButton::update() {
  if (!_isDown) {
    // Cleared here and not in onPointerUp, so TotalDownTime still gives the length of the hold
    // until the next update.
    _totalDownTime = 0.f;
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  _internalTime += dt;
  _totalDownTime += dt;
  const Tier tier = TierFor(_totalDownTime);
  if (_internalTime > tier.interval) {
    // The excess is dropped, so a frame brings at most one round of firings: with frames of 0.05
    // s, the 1/30 s tier fires 20 times a second.
    _internalTime = 0.f;
    for (int i = 0; i < tier.firings; ++i) Press();
  }
}

void LongClickButton::onPointerUp(engine::PointerEventData& e) {
  engine::Button::onPointerUp(e);
  _isDown = false;
  _internalTime = 0.f;
  if (IsSet(m_FirstTime)) m_SecondTime = engine::Clock::localNow();
  // The hold is the counted unscaled time, not the clock's seconds field, which wraps every minute.
  const bool armed = IsSet(m_FirstTime) && IsSet(m_SecondTime);
  if (armed && _totalDownTime > kReleaseFiringHold && _onLongButtonClick) _onLongButtonClick->invoke();
  // Always cleared, or a mouse (which sends no exit after a release) could never arm again.
  ResetTime();
}

void LongClickButton::onPointerExit(engine::PointerEventData& e) {
  engine::Button::onPointerExit(e);
  // Disarms the extra firing on release; the repeats depend on _isDown and go on until pointer up.
  ResetTime();
}
