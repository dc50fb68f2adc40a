#pragma once
// A label that shows the day's countdown, refreshed once a second of game time (so it stands still
// while the game is paused).
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class Binder;
}

class MyCountDownText : public engine::Behaviour {
 public:
  static constexpr float kRefreshSeconds = 1.f;

  static void Bind(engine::Binder<MyCountDownText>& b);
  void SetText();

  bool _isMore = false;

 protected:
  void awake() override;
  void update() override;

 private:
  engine::Handle<engine::Text> _countDownText;
  float _time = kRefreshSeconds;
};
