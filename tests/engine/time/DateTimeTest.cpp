/*
 * Checks building and splitting a DateTime, its ISO text, and the conversions of time spans, all
 * at millisecond resolution. Impossible calendar parts throw out_of_range, while ISO text that
 * cannot be read gives nullopt. The limits are tested in both directions, as the smallest value
 * must survive being written and read back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/DateTime.h"

namespace {

namespace dt = engine::datetime;
namespace ts = engine::timespan;
using engine::DateTime;

TEST(DateTime, PartsAndLimits) {
  DateTime t = dt::make(2024, 3, 10, 12, 5, 9, 7);
  EXPECT_EQ(dt::year(t), 2024);
  EXPECT_EQ(dt::month(t), 3);
  EXPECT_EQ(dt::day(t), 10);
  EXPECT_EQ(dt::hour(t), 12);
  EXPECT_EQ(dt::minute(t), 5);
  EXPECT_EQ(dt::second(t), 9);
  EXPECT_EQ(dt::millisecond(t), 7);
  EXPECT_EQ(dt::dayOfWeek(t), 0);  // a Sunday
  // 2024 is a leap year: 31 + 29 + 10 = 70.
  EXPECT_EQ(dt::dayOfYear(t), 70);
  EXPECT_EQ(dt::date(t), dt::make(2024, 3, 10));
  EXPECT_EQ(dt::toIso(dt::minValue()), "0001-01-01T00:00:00.000Z");
  EXPECT_EQ(dt::toIso(dt::maxValue()), "9999-12-31T23:59:59.999Z");
  EXPECT_THROW(dt::make(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(dt::make(2024, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(dt::make(0, 1, 1), std::out_of_range);
}

TEST(DateTime, IsoTextRoundTripsAndRejectsJunk) {
  DateTime noon = dt::make(2024, 3, 10, 12);
  EXPECT_EQ(dt::toIso(noon), "2024-03-10T12:00:00.000Z");
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  // An offset is subtracted to get UTC, so 14:30 at +02:30 and 07:00 at -05:00 are both noon;
  // without a suffix the text counts as UTC. Fraction digits past the third are cut off, and .5
  // means 500 ms. The first instant with +01:00 would fall before the smallest value, so it is
  // refused.
  const Case cases[] = {
      {"2024-03-10T12:00:00.000Z", noon},
      {"2024-03-10T12:00:00Z", noon},
      {"2024-03-10T12:00:00", noon},
      {"2024-03-10T12:00:00.1234567Z", noon + std::chrono::milliseconds(123)},
      {"2024-03-10T12:00:00.5Z", noon + std::chrono::milliseconds(500)},
      {"2024-03-10T14:30:00+02:30", noon},
      {"2024-03-10T07:00:00-05:00", noon},
      {"2024-02-30T00:00:00Z", {}},
      {"2024-03-10 12:00:00Z", {}},
      {"2024-03-10T12:00:00.000Zjunk", {}},
      {"2024-03-10T12:00:00.Z", {}},
      {"2024-03-10T25:00:00Z", {}},
      {"0001-01-01T00:00:00+01:00", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(dt::parseIso(c.text), c.expected) << c.text;
  EXPECT_EQ(dt::parseIso(dt::toIso(dt::minValue())), dt::minValue());
}

TEST(TimeSpan, ConversionsRoundToMilliseconds) {
  EXPECT_DOUBLE_EQ(ts::totalSeconds(std::chrono::milliseconds(1500)), 1.5);
  EXPECT_DOUBLE_EQ(ts::totalDays(std::chrono::hours(36)), 1.5);
  EXPECT_EQ(ts::fromSeconds(2.5).count(), 2500);
  // -0.6 ms rounds to -1; truncation would give 0.
  EXPECT_EQ(ts::fromSeconds(-0.0006).count(), -1);
  EXPECT_EQ(ts::fromDays(1).count(), 86400000);
  EXPECT_THROW(ts::fromSeconds(std::nan("")), std::invalid_argument);
  EXPECT_THROW(ts::fromDays(1e300), std::overflow_error);
  // One day, hour, minute, second and millisecond together, made negative. Each part truncates
  // towards zero and keeps the sign; flooring would give -2 days.
  auto span = std::chrono::milliseconds(-(90061001));
  EXPECT_EQ(ts::days(span), -1);
  EXPECT_EQ(ts::hours(span), -1);
  EXPECT_EQ(ts::seconds(span), -1);
}

}  // namespace
