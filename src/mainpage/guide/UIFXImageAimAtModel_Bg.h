#pragma once
// An aiming marker over a map point. Complete, though no step of the guide opens it: it closes after its
// pulse or when the main page's background is tapped, and says so (the guide shows its tap hint again).
#include <any>
#include <functional>
#include <vector>

#include "mainpage/guide/UIGuideMarkerWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIFXImageAimAtModel_Bg : public UIGuideMarkerWindow {
 public:
  engine::Handle<engine::RectTransform> _aimAt;
  engine::Handle<engine::RectTransform> _aimAtP;

  static void Bind(engine::Binder<UIFXImageAimAtModel_Bg>& b);
  void SetPos(engine::Vector3 woldPos, std::function<void()> action);
  // [0] world position, [1] the rectangle to map into, [2] std::function<void()> action.
  // Opened by the screen controller as a window, or placed with its arguments as an effect.
  using UIWindow::Init;
  void Init(const std::vector<std::any>& args);
  void OnCloseAimAtWin();

 protected:
  void awake() override;

 private:
  void OnMainPageBg(BaseEventArgs& args);
  void CloseAndTell();
};
