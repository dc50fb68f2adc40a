#pragma once
// An engine over the shipped assets plus the test screens (tests/fixtures/ui), with the boot scene's
// cameras, the framework's components and the test screens registered, and taps at a screen object.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "TestPanels.h"
#include "TestWidgets.h"
#include "UiTestFolder.h"
#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIController.h"

namespace quarnfell_test {

inline void RegisterUiOnce() {
  static const bool registered = [] {
    RegisterGameComponents();
    RegisterTestPanels(engine::ComponentRegistry::shared());
    RegisterTestWidgets(engine::ComponentRegistry::shared());
    return true;
  }();
  (void)registered;
}

using engine::testing::TapResult;

// Whether the boot scene's launcher starts the game in the first frame. Tests of the screen framework's
// own page stack remove it before that frame, so the game's first page is not in the stack they check.
enum class BootLauncher { Starts, Removed };

class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(engine::testing::HarnessOptions options = {},
                     BootLauncher launcher = BootLauncher::Starts) {
    engine::Log::setConsoleOutput(false);
    const std::filesystem::path source(QUARNFELL_SOURCE_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(source / "assets"))
      std::filesystem::create_directory_symlink(
          entry.path(), std::filesystem::path(files.root()) / entry.path().filename());
    std::filesystem::create_directory_symlink(source / "tests/fixtures/ui/Tests",
                                              std::filesystem::path(files.root()) / "Tests");
    RegisterUiOnce();
    options.assetsRoot = files.root();
    options.loadBootScene = true;
    h = std::make_unique<engine::testing::EngineHarness>(options);
    if (launcher == BootLauncher::Removed) {
      engine::SceneObject* object = engine::SceneObject::find("Launcher");
      EXPECT_NE(object, nullptr) << "the boot scene has no launcher object";
      if (object) engine::Object::destroyImmediate(object);
    }
    h->step();
    engine::Log::clearRecorded();
  }

  UIController& ui() { return *UIController::Instance(); }
  engine::testing::EngineHarness& harness() { return *h; }

  // Where the centre of the object's rect is on the screen.
  engine::Vector2 ScreenPoint(engine::SceneObject* target) {
    EXPECT_TRUE(target) << "no such object";
    if (!target) return engine::Vector2::zero();
    engine::UiSystem::current()->placeRootCanvases();  // a canvas made since the last frame is placed
    const engine::RectTransform* rect = target->rectTransform();
    const engine::Vector2 centre = rect->rect().center();
    const engine::Vector3 world = rect->transformPoint(engine::Vector3(centre.x, centre.y, 0.f));
    engine::Canvas* canvas = target->getComponentInParent<engine::Canvas>();
    return engine::ui::worldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
  }
  // A finger's tap: down, a frame, up, a frame.
  TapResult TapAt(engine::Vector2 screenPoint) { return h->tapAt(screenPoint); }
  TapResult Tap(std::string_view path) { return h->tap(path); }
  // Inactive objects too.
  static engine::SceneObject* Find(std::string_view path) {
    auto slash = path.find('/');
    engine::SceneObject* root = engine::SceneObject::find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    engine::Transform* child = root->transform().find(path.substr(slash + 1));
    return child ? &child->sceneObject() : nullptr;
  }
  void RunFor(float seconds) { h->runFor(seconds); }

  UiTestFolder files;
  std::unique_ptr<engine::testing::EngineHarness> h;
};

}  // namespace quarnfell_test
