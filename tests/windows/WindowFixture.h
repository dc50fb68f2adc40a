#pragma once
// The game as it starts, past the first-run guide's hand-over, on the main page: the windows of these
// tests open over it as the game opens them and are worked by taps on what they show.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace windowstest {

using namespace std::chrono_literals;

inline constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 4) + 9h;

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  // A returning player who finished the guide's hand-over, back after `away`.
  void StartPastGuide(std::chrono::seconds away = 1s, const std::function<void(Player&)>& before = {}) {
    testsupport::GameHarnessOptions options;
    options.platform = java;
    options.engine.utcStart = kStart;
    game = std::make_unique<testsupport::GameHarness>(std::move(options));
    auto step = std::make_shared<GuidePlayer>();
    step->guideType = GuideType::UnlockBattery_103;
    step->isComplete = true;
    player().hadGuideIds.push_back(step);
    if (before) before(player());
    game->quit();
    game->options().engine.utcStart = kStart + away;
    game->restart();
  }

  Player& player() { return game->players().player(); }
  engine::testing::EngineHarness& harness() { return game->harness(); }
  UIController& ui() { return *UIController::Instance(); }

  // The window on top of the current page, by its template's root name as a player knows it by its look.
  UIWindow* Top() {
    UIPage* page = ui().CurrentPage();
    return page ? page->CurrentWindow() : nullptr;
  }
  std::string TopName() {
    UIWindow* top = Top();
    return top ? top->sceneObject().name() : std::string();
  }
  // A part of the window on top, by its path in the window.
  engine::SceneObject* Part(std::string_view path) {
    UIWindow* top = Top();
    engine::Transform* found = top ? top->transform().find(path) : nullptr;
    return found ? &found->sceneObject() : nullptr;
  }
  bool Shows(std::string_view path) {
    engine::SceneObject* part = Part(path);
    return part && part->activeInHierarchy();
  }
  std::string TextOf(std::string_view path) {
    engine::SceneObject* part = Part(path);
    engine::Text* text = part ? part->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + std::string(path) + ">";
  }
  engine::testing::TapResult Tap(std::string_view path) {
    engine::SceneObject* part = Part(path);
    EXPECT_NE(part, nullptr) << path;
    return part ? harness().tap(engine::scenePath(*part)) : engine::testing::TapResult{};
  }
  engine::testing::TapResult Hold(std::string_view path, float seconds) {
    engine::SceneObject* part = Part(path);
    EXPECT_NE(part, nullptr) << path;
    return part ? harness().hold(engine::scenePath(*part), seconds) : engine::testing::TapResult{};
  }
  // The analytics events of that name the platform was sent.
  int Analytics(std::string_view name) {
    int count = 0;
    for (const auto& call : java->callsTo("TAEventPropertie"))
      if (!call.args.empty() && call.args[0] == name) ++count;
    return count;
  }

  std::shared_ptr<device::GamePlayerDouble> java = std::make_shared<device::GamePlayerDouble>();
  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace windowstest
