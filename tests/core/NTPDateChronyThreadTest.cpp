/*
 * Runs the NTP exchange, and then the clock built on it, against a real chronyd instead of
 * scripted replies. The fixture holds the server and supplies its port, first to a direct Exchange
 * call and then to a ClockRig.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "NtpClockRig.h"
#include "core/NtpRequest.h"
#include "support/ChronyServer.h"

using namespace ntp_testing;
using testing_support::ChronyServer;

namespace {

// chronyd serves the host's own clock; the harness's device clock is far from it.
long long millisFromHostClock(engine::UtcTime time) {
  auto host = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  return std::llabs(millisBetween(engine::UtcTime(host.time_since_epoch()), time));
}

class NTPDateChronyThreadTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running when the server is unavailable.
  void SetUp() override { ASSERT_TRUE(chrony.unavailable().empty()) << chrony.unavailable(); }
  ChronyServer chrony;
};

TEST_F(NTPDateChronyThreadTest, ARealServerAnswersTheRequestWithItsTime) {
  auto result = Foundation::NtpRequest::Exchange("127.0.0.1", chrony.port(), 2000ms, {});
  ASSERT_EQ(result.outcome, Foundation::NtpExchangeResult::Outcome::Answered) << result.error << chrony.log();
  ASSERT_EQ(result.reply.size(), 48u);
  // The low three bits are the mode; the mask drops the version and leap indicator.
  EXPECT_EQ(result.reply[0] & 0x07, 4) << "server mode";
  EXPECT_EQ(result.reply[1], 1) << "stratum of its local reference";
}

TEST_F(NTPDateChronyThreadTest, TheClockTakesTheServersTime) {
  ClockRig rig(chrony.port());
  Foundation::NTPDate* ntp = rig.start();
  ASSERT_TRUE(rig.waitForRequestEnd()) << chrony.log();
  rig.harness.step();

  EXPECT_TRUE(ntp->IsTimeInitialized());
  EXPECT_EQ(rig.initialized, 1);
  EXPECT_EQ(rig.requestErrors, 0);
  EXPECT_LT(millisFromHostClock(ntp->Date()), 5000);
}

}  // namespace
