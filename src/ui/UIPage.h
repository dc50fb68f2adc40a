#pragma once
// A full-screen page and the registry of the windows and popups opened on it, in registration order.
#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/PanelType.h"
#include "ui/UIPanel.h"
#include "ui/UIWindow.h"

class UIPage : public UIPanel {
 public:
  void Open() override;
  void Hide() override { HideAndDeactivate(); }
  // Runs once, when the controller creates the page.
  virtual void InitPage(const std::any& args) = 0;
  // The controller's BackToPageByNum(1).
  virtual void ClosePage();

  // The window root is the child "WindowContent", or the page itself; then InitPage.
  void Init(const std::any& args);
  engine::Transform* WindowRoot() const { return _WindowRoot.get(); }
  // The newest registered window that is open or still closing; parked ones never are.
  UIWindow* CurrentWindow() const;
  // Open, closing or parked; null when the type is not registered.
  UIWindow* GetWindowByType(std::type_index type) const;

  // Replaces (and destroys at once) a registered window of the same type; only clearFlag has an effect.
  void AddWindow(UIWindow* window, bool closeCurrentWin, bool hideCurrentWin, bool clearFlag);
  void CloseWindowByType(std::type_index type);
  void CloseCurrentWindow();
  void HideCurrentWindow();
  void ShowCurrentWindow();
  void BackToLastWindow();
  void BackToWindowByType(const PanelType& type);
  void ClearAllWindows();
  void CloseAllWindows();

  const std::vector<std::type_index>& WindowTypes() const { return _WindowTypeList; }

  engine::UiEvent<> OnWindowChanged;
  std::function<void(int)> OnWindowCount;

 private:
  void Unregister(std::type_index type);
  void TellWindowsChanged();
  UIWindow* LastRegistered() const;

  engine::Handle<engine::Transform> _WindowRoot;
  std::unordered_map<std::type_index, engine::Handle<UIWindow>> _WindowDict;
  std::vector<std::type_index> _WindowTypeList;
};
