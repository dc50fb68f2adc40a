#pragma once
// A started game for the windows' tests: a window comes up the way its opener brings it, and the test
// acts on it as a player does, by taps on what is shown and by frames of simulated time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"

namespace windowstest {

class WindowsFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }
  testsupport::GameHarness& Start(testsupport::GameHarnessOptions options = {}) {
    game = std::make_unique<testsupport::GameHarness>(std::move(options));
    return *game;
  }
  engine::testing::EngineHarness& h() { return game->harness(); }
  Player& player() { return game->players().player(); }
  UIController& ui() { return *UIController::Instance(); }

  // The shown object at `path` below `root` (a window's or popup's object).
  static engine::SceneObject* Child(engine::SceneObject& root, std::string_view path) {
    engine::Transform* found = root.transform().find(path);
    return found ? &found->sceneObject() : nullptr;
  }
  static std::string TextOf(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* object = Child(root, path);
    engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + std::string(path) + ">";
  }
  // A tap at the centre of what is shown at `path` below `root`, as a finger would; unless told otherwise
  // the tap must reach that object (nothing above it takes the touch).
  void TapOn(engine::SceneObject& root, std::string_view path, bool mustClick = true) {
    engine::SceneObject* object = Child(root, path);
    ASSERT_NE(object, nullptr) << path;
    const engine::testing::TapResult result = h().tapAt(h().screenPointOf(*object));
    if (mustClick) {
      EXPECT_EQ(result.clicked.get(), object) << path << " reached " << result.hitPath;
    }
  }

  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace windowstest
