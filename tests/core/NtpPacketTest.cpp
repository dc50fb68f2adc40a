/*
 * Checks the packet code on bytes alone, with no socket or clock. MakeRequest puts a random value
 * in the last eight bytes, ReplyProblem looks for its echo in the reply and returns a text for
 * what is wrong, and TransmitTime turns the reply's timestamp into UTC. TransmitTime does not
 * repeat the validity checks, so a time from it does not mean that the reply was acceptable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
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

TEST(NtpPacket, RequestIsAClientHeaderZerosAndARandomTransmitTimestamp) {
  auto request = NtpPacket::MakeRequest();
  ASSERT_EQ(request.size(), 48u);
  // 0x23 is 00 100 011 in binary: leap indicator 0, version 4, mode 3 (client).
  EXPECT_EQ(request[0], 0x23);
  for (size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << "byte " << i;
  const std::vector<uint8_t> nonce(request.begin() + 40, request.end());
  EXPECT_NE(nonce, std::vector<uint8_t>(8, 0));
  auto again = NtpPacket::MakeRequest();
  EXPECT_NE(std::vector<uint8_t>(again.begin() + 40, again.end()), nonce);
}

TEST(NtpPacket, RepliesAreCheckedAsAClientMust) {
  const auto request = NtpPacket::MakeRequest();
  auto answer = testing_support::ScriptedNtpServer::replyAt(3913056000u);
  // replyAt is given no request to echo, so the request's transmit timestamp (bytes 40 to 47) is
  // copied to the originate field (24 to 31). Without it even the good reply would be refused.
  std::copy(request.begin() + 40, request.end(), answer.begin() + 24);
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    std::optional<std::string> problem;
  };
  // In byte 0, 0x64 is 01 100 100 (leap indicator 1) and 0x1C is 00 011 100 (version 3); both are
  // still mode 4, so they pass.
  const std::vector<Case> cases = {
      {"a good reply", [](auto&) {}, std::nullopt},
      {"leap indicator 1 (a leap second today)", [](auto& r) { r[0] = 0x64; }, std::nullopt},
      {"version 3", [](auto& r) { r[0] = 0x1C; }, std::nullopt},
      {"47 bytes", [](auto& r) { r.pop_back(); }, "reply of 47 bytes is shorter than 48"},
      {"leap indicator 3", [](auto& r) { r[0] = 0xE4; }, "the server is not synchronised (leap indicator 3)"},
      {"stratum 0 with a code",
       [](auto& r) {
         r[1] = 0;
         // Bytes 12 to 15 carry the four-letter code of a stratum 0 reply.
         std::copy_n("RATE", 4, r.begin() + 12);
       },
       "the server declined to answer (stratum 0, code \"RATE\")"},
      {"mode 3 (client)", [](auto& r) { r[0] = 0x23; }, "mode 3 is not a server's reply"},
      {"mode 5 (broadcast)", [](auto& r) { r[0] = 0x25; }, "mode 5 is not a server's reply"},
      {"originate timestamp zero", [](auto& r) { std::fill(r.begin() + 24, r.begin() + 32, 0); },
       "the reply does not answer our request (its originate timestamp is not ours)"},
      {"originate timestamp off by one bit", [](auto& r) { r[24] ^= 0x80; },
       "the reply does not answer our request (its originate timestamp is not ours)"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> reply = answer;
    c.change(reply);
    EXPECT_EQ(NtpPacket::ReplyProblem(reply, request), c.problem) << c.name;
  }
}

TEST(NtpPacket, TransmitTimestampsAcrossBothEras) {
  struct Case {
    const char* name;
    uint32_t seconds;
    uint32_t fraction;
    engine::UtcTime expected;
  };
  // A count with the top bit set belongs to the era from 1900; otherwise 2^32 s are added, so
  // count 1 is one second past 06:28:16 on 7 February 2036. Zero is the exception and stays 1900.
  // The fraction is rounded to milliseconds: 0x80000000 / 2^32 gives 500, and 0xFFFFFFFF gives
  // 999.9999998, hence a full second.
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
  // Even the originate bytes are overwritten, which ReplyProblem would refuse; byte 0 and the
  // bytes from 40 on keep their values.
  for (int i = 1; i < 40; ++i) reply[i] = 0xAB;  // other timestamps and header fields
  reply.resize(68, 0xCD);                        // an extension after the packet
  EXPECT_EQ(NtpPacket::TransmitTime(reply), utc(2024, 1, 1));
}

TEST(NtpPacket, ReplyTooShortForTheTimestampGivesNothing) {
  auto reply = testing_support::ScriptedNtpServer::replyAt(3913056000u);
  // 44 bytes hold the whole seconds field (40 to 43) but no fraction, and 47 lack just the last
  // byte of it.
  for (size_t size : {size_t(0), size_t(20), size_t(44), size_t(47)}) {
    EXPECT_FALSE(NtpPacket::TransmitTime(std::span(reply).first(size)).has_value()) << size << " bytes";
  }
}
