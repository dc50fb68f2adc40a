#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "core/NtpPacket.h"
#include "support/ScriptedNtpServer.h"

using namespace std::chrono;
using Foundation::NtpPacket;

namespace {

engine::UtcTime utc(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0, int ms = 0) {
  return engine::UtcTime(sys_days(year(y) / m / d)) + hours(hh) + minutes(mm) + seconds(ss) +
         milliseconds(ms);
}

}  // namespace

TEST(NtpPacket, RequestIsAClientHeaderFollowedByZeros) {
  auto request = NtpPacket::MakeRequest();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0x23);
  for (size_t i = 1; i < request.size(); ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
}

TEST(NtpPacket, TransmitTimestampsAcrossBothEras) {
  struct Case {
    const char* name;
    uint32_t seconds;
    uint32_t fraction;
    engine::UtcTime expected;
  };
  const std::vector<Case> cases = {
      {"unset timestamp stays 1900", 0, 0, utc(1900, 1, 1)},
      {"start of 1970", 2208988800u, 0, utc(1970, 1, 1)},
      {"start of 2024", 3913056000u, 0, utc(2024, 1, 1)},
      {"half a second", 3913056000u, 0x80000000u, utc(2024, 1, 1, 0, 0, 0, 500)},
      {"full fraction is one second", 3913056000u, 0xFFFFFFFFu, utc(2024, 1, 1, 0, 0, 1)},
      {"lowest count of the first era", 0x80000000u, 0, utc(1968, 1, 20, 3, 14, 8)},
      {"last second of the first era", 0xFFFFFFFFu, 0, utc(2036, 2, 7, 6, 28, 15)},
      {"the second era starts with count 1", 1, 0, utc(2036, 2, 7, 6, 28, 17)},
      {"sixteen seconds into the second era", 16, 0, utc(2036, 2, 7, 6, 28, 32)},
      {"highest count of the second era", 0x7FFFFFFFu, 0, utc(2104, 2, 26, 9, 42, 23)},
  };
  for (const auto& c : cases) {
    auto reply = testing_support::ScriptedNtpServer::replyAt(c.seconds, c.fraction);
    auto time = NtpPacket::TransmitTime(reply);
    ASSERT_TRUE(time.has_value()) << c.name;
    EXPECT_EQ(*time, c.expected) << c.name;
  }
}

TEST(NtpPacket, OnlyTheTransmitTimestampIsRead) {
  auto reply = testing_support::ScriptedNtpServer::replyAt(3913056000u);
  for (int i = 1; i < 40; ++i) reply[i] = 0xAB;  // other timestamps and header fields
  reply.resize(68, 0xCD);                        // an extension after the packet
  EXPECT_EQ(NtpPacket::TransmitTime(reply), utc(2024, 1, 1));
}

TEST(NtpPacket, ReplyTooShortForTheTimestampGivesNothing) {
  auto reply = testing_support::ScriptedNtpServer::replyAt(3913056000u);
  for (size_t size : {size_t(0), size_t(20), size_t(44), size_t(47)}) {
    EXPECT_FALSE(NtpPacket::TransmitTime(std::span(reply).first(size)).has_value()) << size << " bytes";
  }
}
