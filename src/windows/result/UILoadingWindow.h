#pragma once
// The short loading bar after the table's last level: it fills on real time while the next map loads
// behind it, then leads to the new-weapon window.
#include <any>

#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "ui/MyText.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UILoadingWindow : public UIWindow {
 public:
  static constexpr int kLabelTextId = 150;

  static void Bind(engine::Binder<UILoadingWindow>& b);
  // The argument is not used.
  void InitWindow(const std::any& arg) override;

 private:
  void Step();
  void ShowProgress(float value);

  engine::Handle<engine::Slider> _progressSlider;
  engine::Handle<MyText> _progressText;
  float _stayTime = 2.f;
  float _updateFrequency = 0.03f;
  int _currentTimes = 0;
  int _maxTimes = 0;
  float _valuePerUpdate = 0.f;
};
