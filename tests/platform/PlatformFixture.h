#pragma once
// A fresh engine with the platform double installed and the bridge started, and a small player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"

namespace quarnfell_test {

inline const engine::DateTime kPlayerNow(std::chrono::sys_days(std::chrono::year(2024) / 3 / 10));

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    RegisterGameComponents();
    harness = std::make_unique<engine::testing::EngineHarness>();
    java = std::make_shared<device::GamePlayerDouble>();
    device::setGamePlayer(java);
    StartPlayer();
    PlatformFactory::Instance()->initSDK();
    java->clear();
    engine::Log::clearRecorded();
  }
  void TearDown() override { harness.reset(); }

  // A new player on its first day, whose record the ad gate reads; attribution reports are traced.
  void StartPlayer() {
    players = engine::SceneObject::create("PlayerMgr")->addComponent<PlayerMgr>();
    PlayerMgrServices services;
    services.now = [] { return kPlayerNow; };
    services.reportAttribution = [this](AdjustContentType kind, int count, bool) {
      trace.push_back("attribution " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(count));
    };
    players->Configure(std::make_shared<PlayerTables>(), std::move(services));
    players->ReadFile();
  }
  Player& player() { return players->player(); }

  // Calls of the double, "TAEventPropertie(qv_ad_show,{...})" and so on, of one method only.
  std::vector<std::string> TextsOf(std::string_view method) const {
    std::vector<std::string> out;
    for (const auto& call : java->callsTo(method)) out.push_back(call.text());
    return out;
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<device::GamePlayerDouble> java;
  PlayerMgr* players = nullptr;
  std::vector<std::string> trace;
};

}  // namespace quarnfell_test
