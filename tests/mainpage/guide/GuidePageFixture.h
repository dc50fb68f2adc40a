#pragma once
// The game started for a new player (or on guide records a test prepares), so that the launcher opens the
// guide page and the battle runs under it. The page is reached as a player sees it: by its objects' paths,
// the window on top by its template's root name. The rows of the panels are not on this page yet; where a
// step waits for one, the test raises what the row raises.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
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
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  // A new player; with records or a change given, the game starts again on them, as a relaunch would.
  void Start(std::vector<Record> records = {}, std::function<void(Player&)> prepare = {}) {
    testsupport::GameHarnessOptions options;
    options.engine.utcStart = kStart;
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
  template <class Args>
  void Raise(Args args) {
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  bool Complete(GuideType type) { return Guide().CheckComplete(type); }
  // What the skill bar raises when the player casts the first skill they own.
  void CastASkill() {
    const auto& skills = player().skills;
    UseSkillArgs cast(EnumEventType::Event_MainPage_UseSkill,
                      skills.empty() ? SkillType::none : skills.front()->typeId);
    Raise(cast);
  }

  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace guidetest
