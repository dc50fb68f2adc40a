#pragma once
// The next-cannon marker over the target: it scales in, stays about ten seconds and closes itself, or
// earlier when the next-cannon step is answered.
#include <any>
#include <functional>
#include <vector>

#include "mainpage/guide/UIGuideMarkerWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIFXUnlockBatteryTipModel_Bg : public UIGuideMarkerWindow {
 public:
  static constexpr int kStayIntervals = 10;  // of one second each, after the 0.3 s scale

  engine::Handle<engine::RectTransform> _aimAt;

  static void Bind(engine::Binder<UIFXUnlockBatteryTipModel_Bg>& b);
  void SetPos(engine::Vector3 woldPos, std::function<void()> action);
  // [0] world position, [1] the rectangle to map into, [2] std::function<void()> action.
  // Opened by the screen controller as a window, or placed with its arguments as an effect.
  using UIWindow::Init;
  void Init(const std::vector<std::any>& args);

 protected:
  void awake() override;

 private:
  void OnAnswered(BaseEventArgs& args);
};
