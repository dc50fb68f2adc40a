/*
 * Tests the network clock from request to date, with replies scripted on a loopback server.
 * Instance() starts a request thread that does real socket I/O, while frames and clocks are
 * simulated, so three simulated seconds can pass in far less real time. A typical test waits for
 * the request to arrive, replies, waits for the thread to end and then steps a frame, because the
 * main loop applies the result. Callback counts and exact log texts tell a network answer from a
 * fallback to device time.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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

// The server is declared before the rig because the rig's initialiser reads its port. Members are
// destroyed in reverse order, so the server also outlives the rig.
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
  // The real-time clock already stands at 2 s when the instance is created, and the estimate adds
  // all of it, not just the time since creation. Hence 2000 ms here, and 3000 after one more
  // second.
  EXPECT_NEAR(millisBetween(deviceAtCreation, ntp->Date()), 2000, 5);
  rig.harness.runFor(1.f);
  EXPECT_NEAR(millisBetween(deviceAtCreation, ntp->Date()), 3000, 5);
  EXPECT_FALSE(ntp->IsTimeInitialized());
}

TEST_F(NTPDateThreadTest, AnAnswerSetsTheDateWhichThenFollowsTheRealTimeClockOnly) {
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  server.reply(server.answerAt(kNetworkSeconds));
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
  // The content is a good answer, so only the sender can be the reason for ignoring it.
  server.replyAsStranger(server.answerAt(kNetworkSeconds));
  EXPECT_FALSE(rig.waitForRequestEnd(200ms)) << "a stranger's datagram ended the request";
  // No simulated time passed during the real wait above, so 2.9 s stays under the 3 s limit and
  // the next 0.2 s crosses it.
  rig.harness.runFor(2.9f);
  EXPECT_FALSE(ntp->IsTimeInitialized());
  EXPECT_EQ(rig.requestErrors, 0);

  rig.harness.runFor(0.2f);
  EXPECT_TRUE(ntp->IsTimeInitialized());
  EXPECT_EQ(rig.requestErrors, 1);
  EXPECT_TRUE(ntp->IsRequestRunning());  // the thread is not stopped by the fallback

  server.reply(server.answerAt(kNetworkSeconds));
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
  // Nothing is sent back, so without the close the request would block until its 2000 ms receive
  // time-out and log a different message.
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
    uint32_t seconds;
  };
  // As NTP seconds, 2208988800 is the Unix epoch itself and 0x80000000 lies 61505152 s before it,
  // on 20 January 1968; a count of 0 means 1900. The boundary case shows that the time must be
  // later than the start of 1970, not equal to it.
  const std::vector<Case> cases = {
      {"an unset transmit timestamp", 0},
      {"exactly 1970", 2208988800u},
      {"1968", 0x80000000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedNtpServer server;
    ClockRig rig(server.port());
    NTPDate* ntp = rig.start();
    engine::UtcTime estimate = ntp->Date();
    ASSERT_TRUE(server.awaitRequest());
    server.reply(server.answerAt(c.seconds));
    ASSERT_TRUE(rig.waitForRequestEnd());
    // Five seconds go past the 3 s limit, so zero errors below shows that even an unusable answer
    // ends the wait for the fallback.
    rig.harness.runFor(5.f);

    EXPECT_FALSE(ntp->IsTimeInitialized());
    EXPECT_EQ(rig.initialized, 0);
    EXPECT_EQ(rig.requestErrors, 0);
    EXPECT_EQ(countLogged(kFallbackWarning), 0);
    EXPECT_NEAR(millisBetween(estimate, ntp->Date()), 5000, 20);
  }
}

// Replies from the server's own address that a client must not believe: each falls back to the device
// time at once instead of setting the 2024 network time.
TEST(NTPDateAnswersThreadTest, RepliesAClientMustRefuseFallBackToTheDeviceTime) {
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    const char* logged;
  };
  // Byte 0 packs leap indicator (2 bits), version (3) and mode (3): 0xE4 is 11 100 100, a server
  // reply with leap indicator 3, and 0x23 is 00 100 011, a client packet. The all-zero reply has
  // stratum 0 as well, so its message shows that the mode is checked before the stratum. Byte 31
  // is the last of the echoed originate timestamp.
  const std::vector<Case> cases = {
      {"all zeros", [](auto& r) { std::fill(r.begin(), r.end(), 0); }, "mode 0 is not a server's reply"},
      {"leap indicator 3", [](auto& r) { r[0] = 0xE4; }, "the server is not synchronised (leap indicator 3)"},
      {"stratum 0", [](auto& r) { r[1] = 0; }, "the server declined to answer (stratum 0, code \"????\")"},
      {"a client's packet", [](auto& r) { r[0] = 0x23; }, "mode 3 is not a server's reply"},
      {"another request's answer", [](auto& r) { r[31] ^= 1; },
       "the reply does not answer our request (its originate timestamp is not ours)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedNtpServer server;
    ClockRig rig(server.port());
    NTPDate* ntp = rig.start();
    ASSERT_TRUE(server.awaitRequest());
    std::vector<uint8_t> reply = server.answerAt(kNetworkSeconds);
    c.spoil(reply);
    server.reply(reply);
    ASSERT_TRUE(rig.waitForRequestEnd());
    rig.harness.step();

    EXPECT_TRUE(ntp->IsTimeInitialized());
    EXPECT_NEAR(millisBetween(engine::Clock::utcNow(), ntp->Date()), 0, 5);
    EXPECT_EQ(rig.requestErrors, 1);
    EXPECT_EQ(countLogged(std::string("Cannot get time via NTP: ") + c.logged), 1);
  }
}

// A name lookup that never answers (a resolver that drops the query) holds neither the quit nor the
// request thread past its time-out.
TEST(NTPDateSilentResolverThreadTest, TheQuitDoesNotWaitForTheLookup) {
  struct Silent {
    std::mutex mutex;
    std::condition_variable released;
    bool quitDone = false;
    bool releasedAfterQuit = false;
  };
  // The lambda holds its own reference, so the state lives on if the test body returns while the
  // lookup is still waiting.
  auto silent = std::make_shared<Silent>();
  // With 60 s to wait, the receive time-out cannot be what ends the request here.
  ClockRig rig(123, 60000ms);
  NTPDate::settings().resolve = [silent](const std::string&, uint16_t, sockaddr_in&) {
    std::unique_lock lock(silent->mutex);
    // Ten seconds, as a real resolver's retries take; a quit that waited would come after them.
    silent->released.wait_for(lock, 10s, [&] { return silent->quitDone; });
    silent->releasedAfterQuit = silent->quitDone;
    return std::string("cannot resolve: timed out");
  };
  rig.start();
  engine::Application::quit();
  rig.harness.step();
  EXPECT_EQ(NTPDate::Instance(), nullptr);
  {
    // Set only after the quit and its frame have returned. If either waited for the lookup, the
    // ten seconds would run out first with quitDone still false, and the last check would fail.
    std::lock_guard lock(silent->mutex);
    silent->quitDone = true;
  }
  silent->released.notify_all();
  EXPECT_EQ(countLogged("Cannot get time via NTP: the socket was closed"), 1);
  // Wait for the abandoned lookup, so that it ends within the test.
  for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
    {
      // The lock is held only for the check, since the lookup needs the same mutex to wake and
      // write its flag.
      std::lock_guard lock(silent->mutex);
      if (silent->releasedAfterQuit) break;
    }
    std::this_thread::sleep_for(1ms);
  }
  std::lock_guard lock(silent->mutex);
  EXPECT_TRUE(silent->releasedAfterQuit) << "the quit waited for the lookup";
}

TEST(NTPDateSettingsTest, TheServerComesFromTheEnvironmentOverTheBuild) {
  ASSERT_EQ(::setenv(NTPDate::kServerVariable, "time.example.test", 1), 0);
  // defaultSettings reads the variable on each call, so the changes made here show at once.
  EXPECT_EQ(NTPDate::defaultSettings().server, "time.example.test");
  ASSERT_EQ(::setenv(NTPDate::kServerVariable, "", 1), 0);
  EXPECT_EQ(NTPDate::defaultSettings().server, "127.0.0.1");  // the test build's
  ASSERT_EQ(::unsetenv(NTPDate::kServerVariable), 0);
  EXPECT_EQ(NTPDate::defaultSettings().server, "127.0.0.1");
}

TEST(NTPDateSilentServerThreadTest, FallbackAtThreeSecondsThenTheThreadEndsAndAResyncWorks) {
  ScriptedNtpServer server;
  ClockRig rig(server.port(), 300ms);
  NTPDate* ntp = rig.start();
  ASSERT_TRUE(server.awaitRequest());
  // The 3.1 s are simulated and the 300 ms time-out is real, so the fallback does not depend on
  // the thread having ended. The thread's own time-out must not count as a second error.
  rig.harness.runFor(3.1f);
  EXPECT_EQ(rig.requestErrors, 1);
  ASSERT_TRUE(rig.waitForRequestEnd());
  EXPECT_EQ(countLogged("Cannot get time via NTP: no reply within 300 ms"), 1);

  ntp->Reset();
  EXPECT_FALSE(ntp->IsTimeInitialized());
  ASSERT_TRUE(server.awaitRequest());
  server.reply(server.answerAt(kNetworkSeconds));
  ASSERT_TRUE(rig.waitForRequestEnd());
  rig.harness.step();
  EXPECT_EQ(ntp->Date(), kNetworkTime);
  // Two, because the fallback raised OnTimeInitialized once and the answer after the reset raised
  // it again.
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
  // utcNow gains whole milliseconds: an advance of 1/60 s adds 16 ms, while realtime gains about
  // 16.67. The load and store are two steps, so a single thread must do the writing.
  void advance(double seconds) override {
    realtime.store(realtime.load() + seconds);
    elapsedMs += int64_t(seconds * 1000.0);
  }
  std::atomic<double> realtime{0.0};
  int64_t elapsedMs = 0;
};

TEST(NTPDateResumeThreadTest, OnlyARestartedRealTimeClockResynchronisesOnResume) {
  // The date is last read at about 103.3 s on the real-time clock, which starts at 100 and gains
  // 3.33 over 200 frames of 1/60 s. Thus 150 is still ahead and 5 is a restart.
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
    // mkdtemp rewrites the XXXXXX in place, so from here folder holds the real name.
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
      if (c.answerFirst) server.reply(server.answerAt(kNetworkSeconds));
      auto deadline = std::chrono::steady_clock::now() + 3s;
      // Without an answer the loop is skipped and the request thread stays blocked, which the
      // third case relies on.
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
    // Runs after the inner block, so the engine that uses the folder as its data root is already
    // destroyed.
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
