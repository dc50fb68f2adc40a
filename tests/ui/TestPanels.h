/*
 * Supplies small screens that record what the UI framework does to them. Each one counts its init
 * calls, and some also keep the argument they were given. Buttons in the templates reach the
 * screens through the names given in Bind, and those methods go back to UIController to open or
 * close screens by type. RegisterTestPanels has to run before a template that names one of these
 * types is built.
 */
#pragma once
// Screens for the framework's tests: a page with buttons that open its window and popup by type, a second
// page, and the window and popup, each counting what the framework called on it.
#include <any>
#include <string>
#include <vector>

#include "engine/template/Binder.h"
#include "engine/template/ComponentRegistry.h"
#include "ui/UIController.h"
#include "ui/UIFx.h"
#include "ui/UIPage.h"
#include "ui/UIPopup.h"
#include "ui/UIWindow.h"

namespace quarnfell_test {

// Template paths handed to UIController; each must lead to a template that carries the matching
// component.
inline constexpr std::string_view kTestPage = "Tests/UI/TestPage";
inline constexpr std::string_view kOtherPage = "Tests/UI/OtherPage";
inline constexpr std::string_view kTestWindow = "Tests/UI/TestWindow";
inline constexpr std::string_view kOtherWindow = "Tests/UI/OtherWindow";
inline constexpr std::string_view kTestPopup = "Tests/UI/TestPopup";
inline constexpr std::string_view kTestFx = "Tests/UI/TestFx";

class TestWindow;
class TestPopup;

class TestPage : public UIPage {
 public:
  // Templates find the methods by these strings, so a changed string breaks the button that uses
  // it, while the C++ name is free to change.
  static void Bind(engine::Binder<TestPage>& b) {
    b.method("OpenWindow", &TestPage::OpenWindow).method("OpenPopup", &TestPage::OpenPopup);
  }
  void InitPage(const std::any& args) override {
    ++inits;
    initArgs = args;
  }
  // As the game opens its windows: the current one closes first.
  void OpenWindow();
  void OpenPopup();

  int inits = 0;
  std::any initArgs;
};

class OtherPage : public UIPage {
 public:
  void InitPage(const std::any&) override { ++inits; }
  int inits = 0;
};

class TestWindow : public UIWindow {
 public:
  static void Bind(engine::Binder<TestWindow>& b) {
    b.method("Close", &TestWindow::Close).method("OpenOther", &TestWindow::OpenOther);
  }
  void InitWindow(const std::any& arg) override {
    ++inits;
    lastArg = arg;
  }
  // Closes by type through the controller instead of acting on this object, so the controller's
  // own records stay in step.
  void Close() { UIController::Instance()->CloseWindowByType<TestWindow>(); }
  void OpenOther();

  int inits = 0;
  std::any lastArg;

 protected:
  void awake() override {
    // The base class wakes first, before its animation list is added to.
    UIWindow::awake();
    // As the game's windows do when they are created: scale in over 0.3 s, unscaled.
    OpenAnimation.push_back(
        std::make_shared<ScaleInOutAnimation>(UIRectTransform(), 0.f, 1.f, engine::Ease::Linear, 0.3f));
  }
};

class OtherWindow : public UIWindow {
 public:
  void InitWindow(const std::any&) override { ++inits; }
  int inits = 0;
};

class TestPopup : public UIPopup {
 public:
  static void Bind(engine::Binder<TestPopup>& b) {
    b.method("Confirm", &TestPopup::Confirm).method("Cancel", &TestPopup::Cancel);
  }
  void InitPopup() override { ++inits; }
  // Confirm and Cancel only pass on to the handlers inherited from UIPopup, which do the real
  // work.
  void Confirm() { OnConfirm(); }
  void Cancel() { OnCancel(); }
  int inits = 0;
};

// Counts setup and opening apart, so a test can tell an effect that was set up from one that was
// opened.
class TestFx : public UIFx {
 public:
  void Init(const std::any&) override { ++inits; }
  void Open(const std::any&) override { ++opens; }
  int inits = 0;
  int opens = 0;
};

// Defined down here because TestWindow is a complete type only from this point on.
inline void TestPage::OpenWindow() {
  UIController::Instance()->OpenWindow<TestWindow>(kTestWindow, std::string("from the page"), false, true,
                                                   false);
}
inline void TestPage::OpenPopup() {
  UIController::Instance()->OpenPopup<TestPopup>(kTestPopup);
}
inline void TestWindow::OpenOther() {
  // The empty argument is fine, as OtherWindow ignores what it is given.
  UIController::Instance()->OpenWindow<OtherWindow>(kOtherWindow, {}, false, true, false);
}

// The strings are the type names templates use, and they need not match the C++ names.
inline void RegisterTestPanels(engine::ComponentRegistry& registry) {
  registry.add<TestPage, engine::Behaviour>("TestPage");
  registry.add<OtherPage, engine::Behaviour>("OtherPage");
  registry.add<TestWindow, engine::Behaviour>("TestWindow");
  registry.add<OtherWindow, engine::Behaviour>("OtherWindow");
  registry.add<TestPopup, engine::Behaviour>("TestPopup");
  registry.add<TestFx, engine::Behaviour>("TestFx");
}

}  // namespace quarnfell_test
