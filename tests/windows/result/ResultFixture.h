#pragma once
// The game as the program starts it, with the ad double, and a scripted erase driver that wins levels as
// shots would: a player's road through the level-end, boss result and loading windows, seen by the
// template names of what is shown and worked by taps and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/GameCtrl.h"
#include "battle/map/CellEvents.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FixScreen.h"
#include "device/GamePlayerDouble.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace resulttest {

class ResultFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ads->interDefault = {device::AdOutcome::Success, 0.0};
    ads->rewardDefault = {device::AdOutcome::Success, 0.0};
    testsupport::GameHarnessOptions options;
    options.platform = ads;
    game = std::make_unique<testsupport::GameHarness>(options);
    game->untilTheFirstHint();
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_Close_ResultWindow,
                                             Listener::lambda([this](BaseEventArgs&) { ++resultCloses; }));
  }
  void TearDown() override { game.reset(); }

  engine::testing::EngineHarness& harness() { return game->harness(); }
  Player& player() { return PlayerMgr::Instance()->player(); }
  GameCtrl& Game() { return *GameCtrl::Instance(); }
  CellModel& Cell() { return *MapCtrl::Instance()->GetCellModel(0); }

  UIWindow* CurrentWindow() {
    UIPage* page = UIController::Instance()->CurrentPage();
    return page ? page->CurrentWindow() : nullptr;
  }
  // The window on top, known by its template's root name as a player knows it by its look.
  bool Shown(std::string_view window) {
    UIWindow* open = CurrentWindow();
    return open && open->sceneObject().name() == window && !open->IsClosing();
  }
  // The first object of that name in the window on top, as a player picks it out by its look.
  engine::SceneObject* ObjectIn(std::string_view name) {
    UIWindow* open = CurrentWindow();
    engine::Transform* found = open ? Named(open->transform(), name) : nullptr;
    return found ? &found->sceneObject() : nullptr;
  }
  // Its scene path, for a tap.
  std::string PathIn(std::string_view name) {
    engine::SceneObject* object = ObjectIn(name);
    return object ? engine::scenePath(*object) : std::string();
  }
  bool Visible(std::string_view child) {
    engine::SceneObject* object = ObjectIn(child);
    return object && object->activeInHierarchy();
  }
  std::string TextOf(std::string_view child) {
    engine::SceneObject* object = ObjectIn(child);
    const engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
  }
  // A tap on a child of the window on top, as a finger would; false when nothing there took it.
  bool Tap(std::string_view child) {
    const std::string path = PathIn(child);
    if (path.empty()) return false;
    return !harness().tap(path).swallowed;
  }

  // Real time, frame by frame (the windows pause the game's own time).
  void Run(float seconds) { harness().runFor(seconds); }

  void PlayUntilFighting() {
    ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 5.f));
  }
  // Starts `level` and plays until the fight runs.
  void StartLevel(int level) {
    player().pveLv = level;
    Game().Init(-1);
    PlayUntilFighting();
  }
  // A shot into the core wins; then the win's slow motion until the level-end window shows.
  void WinTheLevel() {
    EraseMaskArgs args(EnumEventType::Event_Cell_EraseMask, Over(0), 10.f, nullptr);
    EventDispatcher::Instance()->TriggerEvent(args);
    ASSERT_TRUE(harness().runUntil([this] { return Shown("UILevelEndWindow"); }, 3.f));
  }

  std::shared_ptr<device::GamePlayerDouble> ads = std::make_shared<device::GamePlayerDouble>();
  std::unique_ptr<testsupport::GameHarness> game;
  int resultCloses = 0;

 private:
  static engine::Transform* Named(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
      engine::Transform* child = root.getChild(i);
      if (child->sceneObject().name() == name) return child;
      if (engine::Transform* below = Named(*child, name)) return below;
    }
    return nullptr;
  }
  engine::Vector3 Over(int dx) {
    const float u = Orvane::FixScreen::unit;
    return Cell().transform().transformPoint(
        engine::Vector3((static_cast<float>(dx) + 0.5f) * u, 0.5f * u, 0.f));
  }
};

}  // namespace resulttest
