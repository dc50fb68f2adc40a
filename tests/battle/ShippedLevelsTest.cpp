// Every level of the shipped tables builds from the shipped textures and templates and starts.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "data/tables/MapMgr.h"
#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/testing/EngineHarness.h"

namespace {

// Boots the game on the real assets, then starts levels 1 to the highest id through the game
// controller and each activity map through the map controller, waiting up to two seconds for each
// to reach the start state. One engine serves the whole run, so each level after the first is
// built on what the one before left behind.
TEST(ShippedLevelsTest, EveryLevelAndActivityLevelBuildsAndStarts) {
  engine::Log::setConsoleOutput(false);
  engine::testing::HarnessOptions options;
  options.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
  engine::testing::EngineHarness harness(options);
  RegisterGameComponents();
  GameBoot::Run(harness.engine());
  // Drops what booting logged, so the error check at the end covers the levels alone.
  engine::Log::clearRecorded();
  int starts = 0;
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Start,
                                           Listener::lambda([&starts](BaseEventArgs&) { ++starts; }));
  GameCtrl& game = *GameCtrl::Instance();
  const int levels = MapMgr::Instance()->GetMaxId();
  ASSERT_GT(levels, 0);
  for (int lv = 1; lv <= levels; ++lv) {
    SCOPED_TRACE(lv);
    game.Init(lv);
    ASSERT_TRUE(harness.runUntil([&] { return game.GetGameState() == GameState::start; }, 2.f));
    const CellModel* cell = MapCtrl::Instance()->GetCellModel(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_LE(cell->Width(), 1080);
  }
  int activityLevels = 0;
  for (const auto& [id, map] : MapMgr::Instance()->activityMapDict) {
    SCOPED_TRACE(id);
    ++activityLevels;
    game.Reset();
    MapCtrl::Instance()->Init(map, "");
    ASSERT_TRUE(harness.runUntil([&] { return game.GetGameState() == GameState::start; }, 2.f));
  }
  EXPECT_GT(activityLevels, 0);
  // Start events are counted as well as states: a wait satisfied by the previous level's leftover
  // start state would leave this sum short.
  EXPECT_EQ(starts, levels + activityLevels);
  EXPECT_FALSE(engine::Log::contains("cannot be built", engine::LogLevel::Error));
}

}  // namespace
