/*
 * Builds, splits, writes and parses date-times, and makes time spans from fractional units.
 * Calendar and clock parts are found by flooring to the day and working on the day or on the
 * milliseconds left over. The ISO reader takes small steps that move a shared position forward,
 * then hands the numbers to the same checked builder that other callers use and turns its
 * exception into an empty result. The span factories share one rounding and range check.
 */
#include "engine/time/DateTime.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/text/DatePattern.h"

namespace engine {

namespace datetime {

using namespace std::chrono;

namespace {

year_month_day ymdOf(DateTime t) {
  return year_month_day(floor<days>(t));
}

bool readFixed(std::string_view text, size_t& pos, int digits, int& out) {
  // On failure the position stays where it was, but out may already hold a partial number.
  if (pos + digits > text.size()) return false;
  out = 0;
  for (int i = 0; i < digits; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += digits;
  return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The zone suffix as an offset from UTC, or nothing when malformed.
std::optional<minutes> readZone(std::string_view text, size_t& pos) {
  // Text without a zone suffix is taken as UTC.
  if (pos == text.size()) return minutes(0);
  if (text[pos] == 'Z') {
    ++pos;
    return minutes(0);
  }
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  int sign = text[pos++] == '-' ? -1 : 1, h = 0, m = 0;
  if (!readFixed(text, pos, 2, h) || !expect(text, pos, ':') || !readFixed(text, pos, 2, m) || h > 14 ||
      m > 59)
    return std::nullopt;
  // The sign covers hours and minutes alike: "-05:30" gives -330.
  return minutes(sign * (h * 60 + m));
}

}  // namespace

DateTime make(int y, int mo, int d, int h, int mi, int s, int ms) {
  year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                     std::chrono::day(static_cast<unsigned>(d))};
  // ymd.ok() brings in month lengths and leap years: 29 February passes for 2024 and fails for
  // 2023.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || !ymd.ok())
    throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  return sys_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(s) +
         std::chrono::milliseconds(ms);
}

DateTime minValue() {
  return make(1, 1, 1);
}
DateTime maxValue() {
  return make(9999, 12, 31, 23, 59, 59, 999);
}

DateTime date(DateTime t) {
  return floor<days>(t);
}
int year(DateTime t) {
  return static_cast<int>(ymdOf(t).year());
}
int month(DateTime t) {
  return static_cast<int>(static_cast<unsigned>(ymdOf(t).month()));
}
int day(DateTime t) {
  return static_cast<int>(static_cast<unsigned>(ymdOf(t).day()));
}
TimeSpan timeOfDay(DateTime t) {
  // floor goes towards the past, so the result is not negative even before 1970: one millisecond
  // before the epoch gives 23:59:59.999. The hour, minute, second and millisecond functions rely
  // on this.
  return t - floor<days>(t);
}
int hour(DateTime t) {
  return static_cast<int>(timeOfDay(t).count() / 3600000);
}
int minute(DateTime t) {
  return static_cast<int>(timeOfDay(t).count() / 60000 % 60);
}
int second(DateTime t) {
  return static_cast<int>(timeOfDay(t).count() / 1000 % 60);
}
int millisecond(DateTime t) {
  return static_cast<int>(timeOfDay(t).count() % 1000);
}
int dayOfWeek(DateTime t) {
  // Sunday is 0 and Saturday 6.
  return static_cast<int>(weekday(floor<days>(t)).c_encoding());
}
int dayOfYear(DateTime t) {
  auto d = floor<days>(t);
  // Days since 1 January plus one, so 1 February gives 32.
  return static_cast<int>((d - sys_days(year_month_day(d).year() / January / 1)).count()) + 1;
}

std::string toIso(DateTime t) {
  // The 'Z' is literal text and nothing is converted, so t must already be in UTC.
  return text::formatDate("yyyy-MM-dd'T'HH:mm:ss.fff'Z'", t);
}

std::optional<DateTime> parseIso(std::string_view text) {
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The || chain stops at the first failure, and each step starts where the one before it left the
  // position.
  if (!readFixed(text, pos, 4, y) || !expect(text, pos, '-') || !readFixed(text, pos, 2, mo) ||
      !expect(text, pos, '-') || !readFixed(text, pos, 2, d) || !expect(text, pos, 'T') ||
      !readFixed(text, pos, 2, h) || !expect(text, pos, ':') || !readFixed(text, pos, 2, mi) ||
      !expect(text, pos, ':') || !readFixed(text, pos, 2, s))
    return std::nullopt;
  int ms = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int count = 0;
    // Digits after the third are counted but dropped without rounding: ".1239" gives 123.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++count)
      if (count < 3) ms = ms * 10 + (text[pos] - '0');
    if (count == 0 || count > 7) return std::nullopt;
    // Fills up short fractions: ".5" becomes 500.
    for (; count < 3; ++count) ms *= 10;
  }
  auto zone = readZone(text, pos);
  // Anything left after the zone makes the whole text invalid.
  if (!zone || pos != text.size()) return std::nullopt;
  DateTime local;
  try {
    local = make(y, mo, d, h, mi, s, ms);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  // The offset is subtracted to reach UTC: 12:00 at +02:00 is 10:00.
  DateTime utc = local - *zone;
  // The shift can leave the supported range: midnight on 0001-01-01 at +01:00 falls before the
  // first year.
  if (utc < minValue() || utc > maxValue()) return std::nullopt;
  return utc;
}

}  // namespace datetime

namespace timespan {

namespace {

TimeSpan fromUnits(double value, double millisecondsPerUnit) {
  if (std::isnan(value))
    throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
  double ms = value * millisecondsPerUnit;
  // Rounds to whole milliseconds, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
  // The bounds lie just inside the int64_t range, which keeps the cast below defined; infinities
  // are refused here too.
  if (!(ms > -9.2e18 && ms < 9.2e18))
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
  return TimeSpan(static_cast<int64_t>(ms));
}

}  // namespace

TimeSpan fromDays(double d) {
  return fromUnits(d, 86400000.0);
}
TimeSpan fromHours(double h) {
  return fromUnits(h, 3600000.0);
}
TimeSpan fromMinutes(double m) {
  return fromUnits(m, 60000.0);
}
TimeSpan fromSeconds(double s) {
  return fromUnits(s, 1000.0);
}

}  // namespace timespan

}  // namespace engine
