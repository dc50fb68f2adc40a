#pragma once
// A fresh engine with the platform double installed and the bridge started, and a small player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"

namespace quarnfell_test {

// The player's side of the ad gate, with a trace of the steps it was asked to take.
struct FakeAdPlayer {
  bool noAds = false;
  bool noAllAds = false;
  bool volumePlay = true;
  bool offline = false;
  std::vector<std::string> trace;

  AdGateServices Services() {
    AdGateServices s;
    s.GetIAPNoAd = [this] { return noAds; };
    s.GetIAPNoAllAd = [this] { return noAllAds; };
    s.IsVolumePlay = [this] { return volumePlay; };
    s.IsNotReachable = [this] { return offline; };
    s.Now = [] { return engine::DateTime(std::chrono::sys_days(std::chrono::year(2024) / 3 / 10)); };
    s.UpdateAdjustWatchAd = [this] { trace.push_back("UpdateAdjustWatchAd"); };
    s.SetLastAdsTime = [this](engine::DateTime t) {
      trace.push_back(t == engine::DateTime(std::chrono::sys_days(std::chrono::year(2024) / 3 / 10))
                          ? "lastAdsTime=now"
                          : "lastAdsTime=?");
    };
    s.CheckWatchAdAdjust = [this] { trace.push_back("CheckWatchAdAdjust"); };
    return s;
  }
};

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    RegisterGameComponents();
    harness = std::make_unique<engine::testing::EngineHarness>();
    java = std::make_shared<device::GamePlayerDouble>();
    device::setGamePlayer(java);
    IAAMgr::Instance()->Configure(player.Services());
    PlatformFactory::Instance()->initSDK();
    java->clear();
    engine::Log::clearRecorded();
  }
  void TearDown() override { harness.reset(); }

  // Calls of the double, "TAEventPropertie(qv_ad_show,{...})" and so on, of one method only.
  std::vector<std::string> TextsOf(std::string_view method) const {
    std::vector<std::string> out;
    for (const auto& call : java->callsTo(method)) out.push_back(call.text());
    return out;
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<device::GamePlayerDouble> java;
  FakeAdPlayer player;
};

}  // namespace quarnfell_test
