/*
 * Checks how TimeUtils turns seconds into countdown texts and converts between dates, Unix seconds
 * and local "tickets". The countdown tests are pure calls, while the clock tests replace the time
 * source through SetClock with a fixed moment and offset. A final test leaves that override out
 * and lets the engine harness drive the time. Clock and adjustment are static state, so they are
 * reset around the tests that use them.
 */
#include <gtest/gtest.h>

#include "core/TimeUtils.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "engine/text/Format.h"

namespace {

namespace dt = engine::datetime;
using engine::DateTime;

struct SecondsCase {
  int seconds;
  const char* expected;
};

TEST(TimeUtilsCountdown, MinutesAndSeconds) {
  // Minutes are not carried into hours: 3725 is 62 x 60 + 5. Integer division cuts toward zero, so
  // -5 keeps zero minutes and puts the sign on the seconds.
  const SecondsCase cases[] = {{65, "01:05"}, {3725, "62:05"},  {0, "00:00"},
                               {59, "00:59"}, {6000, "100:00"}, {-5, "00:-05"}};
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::secondsToString(c.seconds), c.expected) << c.seconds;
}

TEST(TimeUtilsCountdown, HoursMinutesSeconds) {
  // Here the sign counts toward the two-character width, giving "-5" where the minutes form gives
  // "-05". Each part of a negative time carries its own sign.
  const SecondsCase cases[] = {{3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "100:00:00"},
                               {0, "00:00:00"},    {-5, "00:00:-5"},    {-3725, "-1:-2:-5"}};
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::secondsToString2(c.seconds), c.expected) << c.seconds;
}

TEST(TimeUtilsCountdown, DaysBeforeHours) {
  // 90061 is 86400 + 3600 + 60 + 1. The day part is left out while it is zero, as 86399 shows, and
  // is not padded.
  const SecondsCase cases[] = {{3600, "01:00:00"},
                               {90061, "1D 01:01:01"},
                               {86400, "1D 00:00:00"},
                               {86399, "23:59:59"},
                               {10 * 86400 + 59, "10D 00:00:59"}};
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::secondsToString4_2(c.seconds), c.expected) << c.seconds;
}

TEST(TimeUtilsCountdown, OtherUnitTexts) {
  EXPECT_EQ(TimeUtils::secondsToString1(65), "01分05秒");
  EXPECT_EQ(TimeUtils::secondsToString5(65), "01m05s");
  EXPECT_EQ(TimeUtils::secondsToString6(3725), "01H:02M:05S");
  EXPECT_EQ(TimeUtils::secondsToString4(90061), "1天01时01分01秒");
  EXPECT_EQ(TimeUtils::secondsToString4(61), "00时01分01秒");
  // Shows the largest unit that is not zero and drops the rest, so 61 seconds reads as one minute.
  const SecondsCase oneUnit[] = {{5, "05秒"}, {61, "01分"}, {7200, "02时"}, {86400 * 3, "3天"}};
  for (const auto& c : oneUnit) EXPECT_EQ(TimeUtils::secondsToString3(c.seconds), c.expected) << c.seconds;
  EXPECT_EQ(TimeUtils::SecondsToDay(86400 * 2 + 5), 2);
  // The low 32 bits of 2^32 are zero; without the cut the answer would be 49710 days.
  EXPECT_EQ(TimeUtils::SecondsToDay(int64_t{1} << 32), 0);  // cut to 32 bits first
}

class TimeUtilsClock : public ::testing::Test {
 protected:
  // At UTC+8 this moment is 07:00 on 11 March, so a mix-up of UTC and local time changes the date
  // as well as the hour.
  void SetUp() override { Use(dt::make(2024, 3, 10, 23, 0, 0), std::chrono::minutes(8 * 60)); }
  void TearDown() override { TimeUtils::ResetForTests(); }
  void Use(DateTime utc, std::chrono::minutes offset) {
    now = utc;
    // The clock reads the member through this, so a test can move the time by assigning it. It
    // must therefore not outlive the fixture, and TearDown resets TimeUtils before that happens.
    TimeUtils::SetClock({[this] { return now; }, [offset](DateTime) { return offset; }});
  }
  DateTime now;
};

TEST_F(TimeUtilsClock, SecondsToTomorrowAcross2038) {
  // The screens subtract now's value from tomorrow midnight's.
  const DateTime times[] = {dt::make(2024, 3, 10, 23, 0, 0), dt::make(2038, 1, 19, 23, 0, 0),
                            dt::make(2106, 2, 7, 23, 0, 0)};
  for (DateTime t : times) {
    DateTime tomorrow = dt::date(t) + std::chrono::days(1);
    EXPECT_EQ(TimeUtils::ConvertLongUtcDateTime(tomorrow) - TimeUtils::ConvertLongUtcDateTime(t), 3600)
        << dt::toIso(t);
  }
  EXPECT_EQ(TimeUtils::ConvertLongUtcDateTime(dt::make(2038, 1, 20)), 2147558400);
  EXPECT_EQ(TimeUtils::ConvertUtcDateTime(dt::make(1970, 1, 2)), "86400");
  // The 999 milliseconds are dropped, not rounded up.
  EXPECT_EQ(TimeUtils::ConvertLongUtcDateTime(dt::make(1970, 1, 1, 0, 0, 1, 999)), 1);
  EXPECT_EQ(TimeUtils::GetUtcTime(86400), dt::make(1970, 1, 2));
}

TEST_F(TimeUtilsClock, TicketsOfNowAndTheirLocalText) {
  // dt1 is 08:00 local on the epoch day, so at UTC+8 a ticket is plain Unix seconds.
  const int64_t unix = TimeUtils::ConvertLongUtcDateTime(now);
  EXPECT_EQ(TimeUtils::getNowTicket(), unix);
  // Takes milliseconds. Moving 100 seconds ahead shifts getNowTicket by 100 but leaves
  // getNowTicketMs and timeAdjustValue as they were.
  TimeUtils::AdjustTimeValue(static_cast<double>(unix + 100) * 1000.0);
  EXPECT_EQ(TimeUtils::getNowTicket(), unix + 100);
  EXPECT_EQ(TimeUtils::getNowTicketMs(), unix * 1000);
  EXPECT_EQ(TimeUtils::timeAdjustValue, 0);

  EXPECT_EQ(TimeUtils::ToString(unix), "2024-03-11 07:00");
  EXPECT_EQ(TimeUtils::toStringMMdd(unix), "03/11");
  EXPECT_EQ(TimeUtils::toStringHHmm(unix), "07:00");
  EXPECT_EQ(TimeUtils::getDateFormat(unix), "3月11日");
  int yr, mm, dd, hh, mi, ss, dow;
  TimeUtils::split(unix, yr, mm, dd, hh, mi, ss, dow);
  // Weekdays run from 1 for Monday to 7 for Sunday, so Sunday is not 0.
  EXPECT_EQ(std::vector<int>({yr, mm, dd, hh, mi, ss, dow}), std::vector<int>({2024, 3, 11, 7, 0, 0, 1}));
  TimeUtils::split(unix - 86400, yr, mm, dd, hh, mi, ss, dow);
  EXPECT_EQ(dow, 7);  // Sunday
}

TEST_F(TimeUtilsClock, LocalEpochConversions) {
  EXPECT_EQ(TimeUtils::GetDateTime(60), dt::make(1970, 1, 1, 8, 1, 0));
  EXPECT_EQ(TimeUtils::GetTime(" 3600 "), dt::make(1970, 1, 1, 9, 0, 0));
  EXPECT_THROW(TimeUtils::GetTime("12x"), engine::text::FormatError);
  // The number fits in 64 bits but lies far beyond the calendar, so it fails with another
  // exception than malformed text. Surrounding spaces are accepted.
  EXPECT_THROW(TimeUtils::GetTime("999999999999999999"), std::out_of_range);
  EXPECT_EQ(TimeUtils::ConvertLongDateTime(dt::make(1970, 1, 1, 9, 0, 0)), 3600);
  // The local epoch is 08:00, so an earlier time gives a negative count.
  EXPECT_EQ(TimeUtils::ConvertDateTime(dt::make(1970, 1, 1, 7, 0, 0)), "-3600");
}

TEST_F(TimeUtilsClock, TipsSayHowLongAgo) {
  const int64_t nowTicket = TimeUtils::getNowTicket();
  struct Case {
    int64_t ago;
    const char* expected;
  };
  // The first four entries lie one second or a little more above their unit, taking 365 days as a
  // year and 30 as a month. Exactly 60 seconds still reads as "just now", so that limit is
  // exclusive. A ticket of 0 means offline, not a very long time ago.
  const Case cases[] = {{31536001, "1年前"}, {2592001, "1个月前"}, {86401 * 3, "3天前"},
                        {3601, "1小时前"},   {120, "2分钟前"},     {60, "刚刚"}};
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::secondsToTips(nowTicket - c.ago), c.expected) << c.ago;
  EXPECT_EQ(TimeUtils::secondsToTips(0), "离线");
}

}  // namespace

namespace {

TEST(TimeUtilsOnEngine, NowFollowsTheRunningEnginesClock) {
  engine::Log::setConsoleOutput(false);
  // Drops any clock set earlier, so that the running engine supplies the time and the offset.
  TimeUtils::ResetForTests();
  engine::testing::EngineHarness harness;  // starts at 2024-01-01 00:00 UTC
  harness.clock().setOffsets(std::chrono::minutes(8 * 60), std::chrono::minutes(8 * 60));
  harness.setUtcNow(engine::datetime::make(2024, 3, 10, 12, 0, 0));
  EXPECT_EQ(TimeUtils::LocalNow(), engine::datetime::make(2024, 3, 10, 20, 0, 0));
  EXPECT_EQ(
      TimeUtils::toStringHHmm(TimeUtils::ConvertLongUtcDateTime(engine::datetime::make(2024, 3, 10, 12))),
      "20:00");
  harness.runFor(60.f);
  auto moved = TimeUtils::LocalNow() - engine::datetime::make(2024, 3, 10, 20, 0, 0);
  // Elapsed time is in milliseconds; the tolerance of 50 allows for the harness advancing in
  // frames that need not end exactly on 60 seconds.
  EXPECT_NEAR(static_cast<double>(moved.count()), 60000.0, 50.0);
}

}  // namespace
