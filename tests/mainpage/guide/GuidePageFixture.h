#pragma once
// The game started for a new player (or on guide records a test prepares), so that the launcher opens the
// guide page and the battle runs under it. The page is reached as a player sees it: by its objects' paths,
// the window on top by its template's root name, and taps where the guide's finger points. Levels are won
// by a scripted erase driver that raises the erase request a shot into the core would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/CellEvents.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FixScreen.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "mainpage/guide/UIMainPageGuide.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIDepth.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace guidetest {

using namespace std::chrono_literals;

inline constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 4) + 9h;
inline constexpr float kFrame = 1.f / 60.f;
inline constexpr const char* kPage = "UICanvas/UIContent/UIMainPageGuide_Skin1";

struct Record {
  GuideType type;
  bool complete;
};

class GuidePageFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(std::getenv("GUIDE_LOG") != nullptr); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  // A new player; with records or a change given, the game starts again on them, as a relaunch would.
  void Start(std::vector<Record> records = {}, std::function<void(Player&)> prepare = {}) {
    testsupport::GameHarnessOptions options;
    options.engine.utcStart = kStart;
    ads->interDefault = {device::AdOutcome::Success, 0.0};
    ads->rewardDefault = {device::AdOutcome::Success, 0.0};
    options.platform = ads;
    game = std::make_unique<testsupport::GameHarness>(options);
    if (!records.empty() || prepare) {
      for (const Record& r : records) {
        auto step = std::make_shared<GuidePlayer>();
        step->guideType = r.type;
        step->isComplete = r.complete;
        player().hadGuideIds.push_back(step);
      }
      if (prepare) prepare(player());
      game->quit();
      game->restart();
    }
  }
  // Until the battle has drawn its map and told the guide where it is.
  void PlayUntilTheMapIsDrawn() { Play(1.5f); }

  Player& player() { return game->players().player(); }
  engine::testing::EngineHarness& h() { return game->harness(); }
  GameGuideCtrl& Guide() { return *GameGuideCtrl::Instance(); }
  std::string PageName() {
    UIPage* page = UIController::Instance()->CurrentPage();
    return page ? page->sceneObject().name() : "<no page>";
  }
  std::string WindowName() {
    UIPage* page = UIController::Instance()->CurrentPage();
    UIWindow* window = page ? page->CurrentWindow() : nullptr;
    return window && window->sceneObject().activeInHierarchy() ? window->sceneObject().name() : "<none>";
  }
  engine::SceneObject* Find(const std::string& path) { return h().find(std::string(kPage) + "/" + path); }
  bool Shown(const std::string& path) {
    engine::SceneObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  // The sorting order an element is lifted to, 0 when it is not.
  int LiftOf(const std::string& path) {
    engine::SceneObject* go = Find(path);
    UIDepth* depth = go ? go->getComponent<UIDepth>() : nullptr;
    return depth ? depth->SortingOrder() : 0;
  }
  engine::testing::TapResult Tap(const std::string& path) { return h().tap(std::string(kPage) + "/" + path); }
  engine::testing::TapResult TapBackground() { return Tap("bgRect"); }
  void Play(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) h().step(kFrame);
  }
  // A tap where the guide's finger points, as a player follows it.
  engine::testing::TapResult TapTheFinger() {
    engine::SceneObject* finger = Find("downRect/bottomArea/fingerGo");
    EXPECT_TRUE(finger && finger->activeInHierarchy()) << "no finger to follow";
    if (!finger || !finger->activeInHierarchy()) return {};
    return h().tapAt(h().screenPointOf(*finger));
  }
  // A tap on a shown button of the window on top.
  void TapInWindow(const std::string& child) {
    UIPage* page = UIController::Instance()->CurrentPage();
    UIWindow* window = page ? page->CurrentWindow() : nullptr;
    engine::Transform* found = window ? window->transform().find(child) : nullptr;
    if (found && found->sceneObject().activeInHierarchy()) h().tap(engine::scenePath(found->sceneObject()));
  }
  bool FingerShown() { return Shown("downRect/bottomArea/fingerGo"); }
  GameCtrl& Battle() { return *GameCtrl::Instance(); }
  bool Fighting() { return Battle().GetGameState() == GameState::start; }
  // A shot into the core wins; the road then runs its level-end window and starts the next level.
  void WinTheLevelAndPlayTheNext() {
    const int level = player().pveLv;
    ASSERT_TRUE(h().runUntil([this] { return Fighting(); }, 5.f));
    CellModel& cell = *MapCtrl::Instance()->GetCellModel(0);
    const float u = Orvane::FixScreen::unit;
    const engine::Vector3 core = cell.transform().transformPoint(engine::Vector3(0.5f * u, 0.5f * u, 0.f));
    EraseMaskArgs shot(EnumEventType::Event_Cell_EraseMask, core, 10.f, nullptr);
    EventDispatcher::Instance()->TriggerEvent(shot);
    // A boss level's result window waits for its gain button, as the player takes the reward.
    ASSERT_TRUE(h().runUntil(
        [this, level] {
          if (WindowName() == "UIGameResultWindow") TapInWindow("Bg/GainBtn");
          return player().pveLv > level && Fighting();
        },
        20.f))
        << "level " << level << " won and the next one fought";
  }
  void GiveMoney(const char* amount) { game->players().AddCoin(CoinType::money, Foundation::Long2(amount)); }
  bool Complete(GuideType type) { return Guide().CheckComplete(type); }

  std::shared_ptr<device::GamePlayerDouble> ads = std::make_shared<device::GamePlayerDouble>();
  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace guidetest
