#pragma once
// The level-complete window of the normal mode: it freezes the battle, asks for an interstitial after
// 3 s of real time and, on the answer, resumes time, closes and hands back to the level-end road.
#include <any>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UILevelEndWindow : public UIWindow {
 public:
  static constexpr float kAdDelaySeconds = 3.f;
  static constexpr float kScaleSeconds = 0.3f;
  static constexpr float kLightTurnSeconds = 5.f;

  static void Bind(engine::Binder<UILevelEndWindow>& b);
  // arg: the continuation, a std::function<void()>; anything else is no continuation.
  void InitWindow(const std::any& arg) override;

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _light;
  std::function<void()> _onEnd;
};
