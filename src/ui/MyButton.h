#pragma once
// The game's ordinary button: each click plays the sound its ButtonInfo names, and a press squeezes the
// button (or the object ButtonInfo names) to 0.93 on unscaled time, so it works while the game is paused.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "ui/ButtonInfo.h"

class MyButton : public engine::Button {
 public:
  static constexpr float kPressScale = 0.93f;
  static constexpr float kPressTime = 0.1f;

  engine::Vector3 startScale = engine::Vector3::one();

  // The ButtonInfo on this object; null (reported once at start) when the template lacks one.
  ButtonInfo* buttonInfo();

  void onPointerDown(engine::PointerEventData& e) override;
  void onPointerUp(engine::PointerEventData& e) override;

 protected:
  void start() override;

 private:
  void OnClickSound();
  void ScaleTo(engine::Vector3 scale);

  engine::Handle<ButtonInfo> _buttonInfo;
};
