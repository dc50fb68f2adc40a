#pragma once
// The guide's hint overlay: one panel per guide action (use a skill, unlock a cannon, upgrade a cannon,
// upgrade the power, use the bomb), one shown at a time. It blocks no tap outside its panels.
#include <any>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIGuideWindow : public UIWindow {
 public:
  engine::Handle<engine::SceneObject> _skillPanel;
  engine::Handle<engine::SceneObject> _unlockBatteryPanel;
  engine::Handle<engine::SceneObject> _upBatteryPanel;
  engine::Handle<engine::SceneObject> _upPowerPanel;
  engine::Handle<engine::SceneObject> _useBoomPanel;

  static void Bind(engine::Binder<UIGuideWindow>& b);
  // Every opening starts with all panels hidden.
  void InitWindow(const std::any& arg) override;
  void SetSkillPanel(bool isActive) { Show(_skillPanel, isActive); }
  void SetUnlockBatteryPanel(bool isActive) { Show(_unlockBatteryPanel, isActive); }
  void SetUpBatteryPanel(bool isActive) { Show(_upBatteryPanel, isActive); }
  void SetUpPowerPanel(bool isActive) { Show(_upPowerPanel, isActive); }
  void SetUseBoomPanel(bool isActive) { Show(_useBoomPanel, isActive); }

 private:
  static void Show(const engine::Handle<engine::SceneObject>& panel, bool isActive) {
    if (engine::SceneObject* go = panel.get()) go->setActive(isActive);
  }
};
