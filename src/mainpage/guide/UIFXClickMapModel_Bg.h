#pragma once
// The tap hint: a finger pulsing over the target. With its dimming background it closes at the next
// counted tap on the map; without one it stays through taps.
#include <any>
#include <functional>
#include <vector>

#include "mainpage/guide/UIGuideMarkerWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIFXClickMapModel_Bg : public UIGuideMarkerWindow {
 public:
  engine::Handle<engine::RectTransform> _finger;
  engine::Handle<engine::RectTransform> _fingerP;
  bool _isHaveBg = true;
  engine::Handle<engine::Image> _bgImg;

  static void Bind(engine::Binder<UIFXClickMapModel_Bg>& b);
  void SetPos(engine::Vector3 woldPos, std::function<void()> action);
  void SetBg(bool isHaveBg);
  void SetBg2(bool isHaveBg);
  // [0] world position, [1] not read, [2] std::function<void()> action: ten pulses, then the action and
  // back to the pool.
  // Opened by the screen controller as a window, or placed with its arguments as an effect.
  using UIWindow::Init;
  void Init(const std::vector<std::any>& args);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnClickMap(BaseEventArgs& args);
  bool _listening = false;
};
