#pragma once
// A button that, while held, keeps firing a long-press event at a rate that rises with the time held:
// every 0.1 s up to 3 s, 0.05 s up to 6 s, 1/30 s up to 10 s, then five firings every 0.1 s. Held time
// is counted on unscaled frames. A release after more than 0.6 s of holding fires once more.
#include <memory>

#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

using LongButtonEvent = engine::UiEvent<>;

class LongClickButton : public engine::Button {
 public:
  static constexpr float kReleaseFiringHold = 0.6f;

  LongClickButton() : _onLongButtonClick(std::make_shared<LongButtonEvent>()) {}

  LongButtonEvent* OnLongButtonClick() const { return _onLongButtonClick.get(); }
  void SetOnLongButtonClick(std::shared_ptr<LongButtonEvent> event) { _onLongButtonClick = std::move(event); }

  void ResetTime();
  // One firing; with the event set to nothing the press times are cleared instead.
  void Press();

  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;
  void onPointerExit(engine::PointerEventData& e) override;

  bool IsDown() const { return _isDown; }
  float TotalDownTime() const { return _totalDownTime; }

 protected:
  void update() override;

 private:
  std::shared_ptr<LongButtonEvent> _onLongButtonClick;
  bool _isDown = false;
  float _internalTime = 0.f;
  float _totalDownTime = 0.f;
  engine::LocalTime m_FirstTime{};
  engine::LocalTime m_SecondTime{};
};
