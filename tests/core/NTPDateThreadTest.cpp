#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "NtpClockRig.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "support/ScriptedNtpServer.h"

using namespace ntp_testing;
using Foundation::NTPDate;
using testing_support::ScriptedNtpServer;

namespace {

constexpr const char* kFallbackWarning = "NTP is using device time.";

class NTPDateThreadTest : public ::testing::Test {
 protected:
  ScriptedNtpServer server;
  ClockRig rig{server.port()};
};

TEST_F(NTPDateThreadTest, BeforeAnAnswerDateIsTheDeviceTimeAtCreationPlusTheRealTimeClock) {
  rig.harness.runFor(2.f);
  engine::UtcTime deviceAtCreation = engine::Clock::utcNow();
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  EXPECT_NEAR(millisBetween(deviceAtCreation, ntp->Date()), 2000, 5);
  rig.harness.runFor(1.f);
  EXPECT_NEAR(millisBetween(deviceAtCreation, ntp->Date()), 3000, 5);
  EXPECT_FALSE(ntp->IsTimeInitialized());
}

TEST_F(NTPDateThreadTest, AnAnswerSetsTheDateWhichThenFollowsTheRealTimeClockOnly) {
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  server.reply(ScriptedNtpServer::replyAt(kNetworkSeconds));
  ASSERT_TRUE(rig.waitForRequestEnd());
  rig.harness.step();

  EXPECT_TRUE(ntp->IsTimeInitialized());
  EXPECT_EQ(ntp->Date(), kNetworkTime);
  EXPECT_EQ(rig.initialized, 1);
  EXPECT_EQ(rig.requestErrors, 0);
  EXPECT_EQ(countLogged(kFallbackWarning), 0);

  rig.harness.setUtcNow(utc(2031, 1, 1));  // the device clock is not followed
  rig.harness.runFor(10.f);
  EXPECT_NEAR(millisBetween(kNetworkTime, ntp->Date()), 10000, 5);
}

TEST_F(NTPDateThreadTest, AShortReplyFallsBackToTheDeviceTimeAtOnce) {
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  server.reply(std::vector<uint8_t>(20, 0x5A));
  ASSERT_TRUE(rig.waitForRequestEnd());
  rig.harness.step();

  EXPECT_TRUE(ntp->IsTimeInitialized());
  EXPECT_NEAR(millisBetween(engine::Clock::utcNow(), ntp->Date()), 0, 5);
  EXPECT_EQ(rig.requestErrors, 1);
  EXPECT_EQ(countLogged(kFallbackWarning), 1);
  EXPECT_EQ(countLogged("Cannot get time via NTP: reply of 20 bytes is shorter than 48"), 1);
}

TEST_F(NTPDateThreadTest, StrangersAndLateAnswersNeverSetTheDate) {
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  server.replyAsStranger(ScriptedNtpServer::replyAt(kNetworkSeconds));
  EXPECT_FALSE(rig.waitForRequestEnd(200ms)) << "a stranger's datagram ended the request";
  rig.harness.runFor(2.9f);
  EXPECT_FALSE(ntp->IsTimeInitialized());
  EXPECT_EQ(rig.requestErrors, 0);

  rig.harness.runFor(0.2f);
  EXPECT_TRUE(ntp->IsTimeInitialized());
  EXPECT_EQ(rig.requestErrors, 1);
  EXPECT_TRUE(ntp->IsRequestRunning());  // the thread is not stopped by the fallback

  server.reply(ScriptedNtpServer::replyAt(kNetworkSeconds));
  ASSERT_TRUE(rig.waitForRequestEnd());
  rig.harness.runFor(1.f);
  EXPECT_NEAR(millisBetween(engine::Clock::utcNow(), ntp->Date()), 0, 5);
  EXPECT_EQ(rig.requestErrors, 1);
  EXPECT_EQ(rig.initialized, 1);
  EXPECT_EQ(countLogged(kFallbackWarning), 1);
}

TEST_F(NTPDateThreadTest, AClosedSocketAtQuitEndsABlockedRequest) {
  rig.start();
  ASSERT_TRUE(server.awaitRequest());
  engine::Application::quit();
  rig.harness.step();
  EXPECT_EQ(countLogged("Cannot get time via NTP: the socket was closed"), 1);
  EXPECT_EQ(NTPDate::Instance(), nullptr);
}

TEST_F(NTPDateThreadTest, OnePersistentInstanceOnItsOwnObjectUntilDestroyed) {
  NTPDate* ntp = rig.start();
  EXPECT_EQ(NTPDate::Instance(), ntp);
  engine::SceneObject* object = engine::SceneObject::find("NTPDate");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->getComponent<NTPDate>(), ntp);
  EXPECT_TRUE(object->persistent());
  ASSERT_TRUE(server.awaitRequest());
  EXPECT_FALSE(server.awaitRequest(100ms));  // a second read starts nothing

  NTPDate::ReleaseInstance();
  rig.harness.step();
  EXPECT_EQ(NTPDate::Instance(), nullptr);
}

TEST(NTPDateAnswersThreadTest, AnswersAtOrBefore1970SetNothingAndCauseNoFallback) {
  struct Case {
    const char* name;
    std::vector<uint8_t> reply;
  };
  const std::vector<Case> cases = {
      {"all zeros", std::vector<uint8_t>(48, 0)},
      {"exactly 1970", ScriptedNtpServer::replyAt(2208988800u)},
      {"1968", ScriptedNtpServer::replyAt(0x80000000u)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedNtpServer server;
    ClockRig rig(server.port());
    NTPDate* ntp = rig.start();
    engine::UtcTime estimate = ntp->Date();
    ASSERT_TRUE(server.awaitRequest());
    server.reply(c.reply);
    ASSERT_TRUE(rig.waitForRequestEnd());
    rig.harness.runFor(5.f);

    EXPECT_FALSE(ntp->IsTimeInitialized());
    EXPECT_EQ(rig.initialized, 0);
    EXPECT_EQ(rig.requestErrors, 0);
    EXPECT_EQ(countLogged(kFallbackWarning), 0);
    EXPECT_NEAR(millisBetween(estimate, ntp->Date()), 5000, 20);
  }
}

TEST(NTPDateSilentServerThreadTest, FallbackAtThreeSecondsThenTheThreadEndsAndAResyncWorks) {
  ScriptedNtpServer server;
  ClockRig rig(server.port(), 300ms);
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  rig.harness.runFor(3.1f);
  EXPECT_EQ(rig.requestErrors, 1);
  ASSERT_TRUE(rig.waitForRequestEnd());
  EXPECT_EQ(countLogged("Cannot get time via NTP: no reply within 300 ms"), 1);

  ntp->Reset();
  EXPECT_FALSE(ntp->IsTimeInitialized());
  ASSERT_TRUE(server.awaitRequest());
  server.reply(ScriptedNtpServer::replyAt(kNetworkSeconds));
  ASSERT_TRUE(rig.waitForRequestEnd());
  rig.harness.step();
  EXPECT_EQ(ntp->Date(), kNetworkTime);
  EXPECT_EQ(rig.initialized, 2);
  EXPECT_EQ(rig.requestErrors, 1);
}

// The harness clock never runs backwards; a device that rebooted while the game was away does.
class RestartableClock final : public engine::ClockSource {
 public:
  engine::UtcTime utcNow() const override { return kDeviceStart + std::chrono::milliseconds(elapsedMs); }
  std::chrono::minutes localOffset(engine::UtcTime) const override { return {}; }
  std::chrono::minutes standardOffset() const override { return {}; }
  double realtimeSeconds() const override { return realtime.load(); }
  void advance(double seconds) override {
    realtime.store(realtime.load() + seconds);
    elapsedMs += int64_t(seconds * 1000.0);
  }
  std::atomic<double> realtime{0.0};
  int64_t elapsedMs = 0;
};

TEST(NTPDateResumeThreadTest, OnlyARestartedRealTimeClockResynchronisesOnResume) {
  struct Case {
    const char* name;
    bool answerFirst;
    double realtimeAtResume;
    bool expectRequest;
  };
  const Case cases[] = {
      {"clock still ahead of the last read", true, 150.0, false},
      {"clock restarted", true, 5.0, true},
      {"clock restarted but the first request still blocked", false, 5.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deviceStartingAt(kDeviceStart);
    engine::StaticReset::runAll();
    std::string folder = (std::filesystem::temp_directory_path() / "quarnfell-ntp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    auto clock = std::make_shared<RestartableClock>();
    {
      engine::EngineConfig config;
      config.dataRoot = folder;
      config.clock = clock;
      config.randomSeed = 1;
      engine::Engine engine(config);
      ScriptedNtpServer server;
      auto& settings = NTPDate::settings();
      settings.server = "127.0.0.1";
      settings.port = server.port();
      clock->realtime.store(100.0);

      NTPDate* ntp = NTPDate::Instance();
      ASSERT_TRUE(server.awaitRequest());
      if (c.answerFirst) server.reply(ScriptedNtpServer::replyAt(kNetworkSeconds));
      auto deadline = std::chrono::steady_clock::now() + 3s;
      while (c.answerFirst && ntp->IsRequestRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
      }
      for (int i = 0; i < 200; ++i) engine.step(1.f / 60.f);  // past the 3 s wait either way
      ASSERT_TRUE(ntp->IsTimeInitialized());
      ntp->Date();

      clock->realtime.store(c.realtimeAtResume);
      engine::Application::setPaused(true);
      engine::Application::setPaused(false);
      EXPECT_EQ(server.awaitRequest(c.expectRequest ? 3000ms : 100ms), c.expectRequest);
    }
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
