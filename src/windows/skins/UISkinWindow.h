#pragma once
// The skin window: for each cannon kind the skin its shots wear, the interface's skin and the
// automatic bomb's, in three tabs. Picking costs nothing here; skins are won or bought elsewhere.
#include <any>
#include <memory>

#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UISkinWindow : public UIWindow {
 public:
  static void Bind(engine::Binder<UISkinWindow>& b);
  void InitWindow(const std::any& arg) override;
  void OnCloseBtnClick();
  UISkinToggle CurrentToggleType() const { return _currentToggleType; }

 protected:
  void awake() override;

 private:
  void OnBallToggleClick(bool isOn);
  void OnUIToggleClick(bool isOn);
  void OnAutoBallToggleClick(bool isOn);
  void OnClosePanel();
  void ShowTab(UISkinToggle tab);
  void AddGroup(UISkinToggle tab, BallType ballType);
  engine::Toggle* ToggleOf(UISkinToggle tab) const;

  engine::Handle<engine::RectTransform> _bgAll;
  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<engine::Button> _closeBtn;
  engine::Handle<engine::Toggle> _ballToggle;
  engine::Handle<engine::Toggle> _uiToggle;
  engine::Handle<engine::Toggle> _autoBallToggle;
  engine::Handle<engine::RectTransform> _skinScrollViewContent;
  std::shared_ptr<engine::Template> _item_title3to1;
  UISkinToggle _currentToggleType = UISkinToggle::Ball;
  float _contentHeight = 0.f;
};
