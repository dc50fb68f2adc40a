/*
 * Writes the CountDownCtrl string into the text component of the same object, once in awake and
 * then whenever the timer in update runs out.
 */
#include "windows/popups/MyCountDownText.h"

#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "platform/CountDownCtrl.h"

void MyCountDownText::awake() {
  _countDownText = engine::Handle<engine::Text>(getComponent<engine::Text>());
  SetText();
}

void MyCountDownText::update() {
  _time -= engine::Time::deltaTime();
  if (_time > 0.f) return;
  // Starts a full interval and drops any overshoot, so a long frame causes one refresh and not
  // several.
  _time = kRefreshSeconds;
  SetText();
}

void MyCountDownText::SetText() {
  engine::Text* text = _countDownText.get();
  CountDownCtrl* countdown = CountDownCtrl::Instance();
  if (!text || !countdown) return;
  text->setText(_isMore ? countdown->CountDownTimeMoreStr() : countdown->CountDownTimeStr());
}

void MyCountDownText::Bind(engine::Binder<MyCountDownText>& b) {
  b.field("_isMore", &MyCountDownText::_isMore);
}
