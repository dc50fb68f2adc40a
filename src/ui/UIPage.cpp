/*
 * Keeps the windows of a page in two structures that must change together: _WindowTypeList holds
 * the types in order of registration, newest last, and _WindowDict maps a type to its handle, so a
 * page registers at most one window per type. AddWindow registers a window and hooks its
 * AfterDestroy. Closing a single window only starts the close and leaves it to that listener to
 * drop the entry, while the methods that close several drop the entries themselves.
 */
#include "ui/UIPage.h"

#include <algorithm>

#include "core/LogUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIController.h"

void UIPage::Open() {
  UIPanel::Open();
  sceneObject().setActive(true);
}

void UIPage::ClosePage() {
  if (UIController* controller = UIController::Instance()) controller->BackToPageByNum(1);
}

void UIPage::Init(const std::any& args) {
  engine::Transform* content = transform().find("WindowContent");
  // A page without a WindowContent child uses its own transform as the root.
  _WindowRoot = engine::Handle<engine::Transform>(content ? content : &transform());
  InitPage(args);
}

UIWindow* UIPage::CurrentWindow() const {
  // Searched from the newest back, skipping inactive windows: for A, B, C with C hidden the result
  // is B.
  for (auto it = _WindowTypeList.rbegin(); it != _WindowTypeList.rend(); ++it) {
    UIWindow* window = GetWindowByType(*it);
    if (window && window->IsActive()) return window;
  }
  return nullptr;
}

UIWindow* UIPage::GetWindowByType(std::type_index type) const {
  auto it = _WindowDict.find(type);
  return it == _WindowDict.end() ? nullptr : it->second.get();
}

UIWindow* UIPage::LastRegistered() const {
  return _WindowTypeList.empty() ? nullptr : GetWindowByType(_WindowTypeList.back());
}

void UIPage::Unregister(std::type_index type) {
  _WindowDict.erase(type);
  std::erase(_WindowTypeList, type);
}

void UIPage::TellWindowsChanged() {
  OnWindowChanged.invoke();
  if (OnWindowCount) OnWindowCount(static_cast<int>(_WindowDict.size()));
}

void UIPage::AddWindow(UIWindow* window, bool /*closeCurrentWin*/, bool /*hideCurrentWin*/, bool clearFlag) {
  if (!window) return;
  const std::type_index type(typeid(*window));
  // Done before ClearAllWindows, so that a window added a second time is not destroyed with the
  // rest; it only moves to the end of the list.
  if (_WindowDict.contains(type)) {
    if (UIWindow* old = GetWindowByType(type); old && old != window)
      engine::Object::destroy(&old->sceneObject());
    Unregister(type);
  }
  if (clearFlag) ClearAllWindows();
  engine::Handle<UIPage> page(this);
  engine::Handle<UIWindow> added(window);
  window->AfterDestroy.addListener([page, added, type] {
    UIPage* self = page.get();
    if (!self) return;
    // A newer window of the type may have taken the place; only this one leaves.
    auto it = self->_WindowDict.find(type);
    if (it == self->_WindowDict.end() || !(it->second == added)) return;
    self->Unregister(type);
    self->TellWindowsChanged();
  });
  _WindowTypeList.push_back(type);
  _WindowDict[type] = added;
  TellWindowsChanged();
}

void UIPage::CloseWindowByType(std::type_index type) {
  if (!_WindowDict.contains(type)) {
    engine::Log::warning("Cannot close nonexist window.");
    return;
  }
  UIWindow* window = GetWindowByType(type);
  if (window && window->IsActive()) window->PlayCloseAniAndDestory(false);
}

void UIPage::CloseCurrentWindow() {
  if (UIWindow* window = CurrentWindow()) window->PlayCloseAniAndDestory(false);
}

void UIPage::HideCurrentWindow() {
  if (UIWindow* window = LastRegistered()) window->Hide();
}

void UIPage::ShowCurrentWindow() {
  // CurrentWindow would skip a hidden window, so hiding and showing both work on the last
  // registered one.
  if (UIWindow* window = LastRegistered()) window->Show();
}

void UIPage::BackToLastWindow() {
  CloseCurrentWindow();
  if (UIWindow* window = CurrentWindow()) window->Show();
}

void UIPage::BackToWindowByType(const PanelType& type) {
  if (!type.isWindow) {
    Foundation::LogUtility::LogError("Error, input paramater is not an UIWindow.");
    return;
  }
  auto position = std::find(_WindowTypeList.begin(), _WindowTypeList.end(), type.id);
  if (position == _WindowTypeList.end()) {
    engine::Log::warning("No such window: " + std::string(type.name));
    return;
  }
  if (UIWindow* current = CurrentWindow(); current && std::type_index(typeid(*current)) == type.id) {
    engine::Log::warning("Cannot back to current window.");
    return;
  }
  // Everything registered after the type, except the newest window, goes at once.
  const size_t first = static_cast<size_t>(position - _WindowTypeList.begin()) + 1;
  // For A, B, C, D and a return to A, first is 1 and newest is 3, so B and C go and D is left to
  // BackToLastWindow. The type was found in the list, so the list is not empty and the subtraction
  // cannot wrap.
  const size_t newest = _WindowTypeList.size() - 1;
  // Collected first, because Unregister erases from _WindowTypeList inside the loop below.
  std::vector<std::type_index> between;
  for (size_t i = first; i < newest; ++i) between.push_back(_WindowTypeList[i]);
  for (const std::type_index& t : between) {
    if (UIWindow* window = GetWindowByType(t)) {
      window->CloseAnimation.clear();
      window->PlayCloseAniAndDestory(true);
    }
    Unregister(t);
  }
  BackToLastWindow();
}

void UIPage::ClearAllWindows() {
  for (const std::type_index& type : _WindowTypeList)
    if (UIWindow* window = GetWindowByType(type)) engine::Object::destroy(&window->sceneObject());
  // With the entries gone, an AfterDestroy listener that runs later finds nothing and sends no
  // change notice.
  _WindowTypeList.clear();
  _WindowDict.clear();
}

void UIPage::CloseAllWindows() {
  if (_WindowTypeList.empty()) {
    engine::Log::warning("No window to be closed.");
    return;
  }
  // A copy, since a window's AfterDestroy listener may erase from _WindowTypeList while the loop
  // runs.
  const std::vector<std::type_index> registered = _WindowTypeList;
  for (const std::type_index& type : registered) {
    UIWindow* window = GetWindowByType(type);
    if (!window) continue;
    if (window->IsActive()) {
      window->PlayCloseAniAndDestory(true);
    } else {
      engine::Object::destroy(&window->sceneObject());
    }
  }
  _WindowTypeList.clear();
  _WindowDict.clear();
  if (OnWindowCount) OnWindowCount(0);
}
