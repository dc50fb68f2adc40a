#pragma once
// Dates as the original used them, on C++20 calendar types: UTC milliseconds over years 1 to 9999.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
using TimeSpan = std::chrono::milliseconds;

namespace datetime {

// Throws std::out_of_range for an invalid calendar date or a time part out of range.
DateTime make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
              int millisecond = 0);

DateTime minValue();  // 0001-01-01T00:00:00.000
DateTime maxValue();  // 9999-12-31T23:59:59.999

DateTime date(DateTime t);  // midnight of the same day
int year(DateTime t);
int month(DateTime t);
int day(DateTime t);
int hour(DateTime t);
int minute(DateTime t);
int second(DateTime t);
int millisecond(DateTime t);
int dayOfWeek(DateTime t);  // Sunday 0 to Saturday 6, as the original numbers them
int dayOfYear(DateTime t);  // 1 to 366
TimeSpan timeOfDay(DateTime t);

// "2024-03-10T12:00:00.000Z".
std::string toIso(DateTime t);
// The ISO text above; also without the fraction or with 1 to 7 fraction digits (cut to milliseconds), and
// with "Z", "+hh:mm", "-hh:mm" or no zone (read as UTC). Anything else, or a date outside years 1 to 9999,
// gives nothing.
std::optional<DateTime> parseIso(std::string_view text);

}  // namespace datetime

namespace timespan {

// Rounded to the nearest millisecond; NaN throws std::invalid_argument, a span beyond the range
// std::overflow_error.
TimeSpan fromDays(double d);
TimeSpan fromHours(double h);
TimeSpan fromMinutes(double m);
TimeSpan fromSeconds(double s);
inline double totalDays(TimeSpan t) {
  return std::chrono::duration<double, std::ratio<86400>>(t).count();
}
inline double totalHours(TimeSpan t) {
  return std::chrono::duration<double, std::ratio<3600>>(t).count();
}
inline double totalMinutes(TimeSpan t) {
  return std::chrono::duration<double, std::ratio<60>>(t).count();
}
inline double totalSeconds(TimeSpan t) {
  return std::chrono::duration<double>(t).count();
}
inline double totalMilliseconds(TimeSpan t) {
  return static_cast<double>(t.count());
}
// The whole parts, as the original's Days, Hours, ... properties (truncated toward zero).
inline int64_t days(TimeSpan t) {
  return t.count() / 86400000;
}
inline int hours(TimeSpan t) {
  return static_cast<int>(t.count() / 3600000 % 24);
}
inline int minutes(TimeSpan t) {
  return static_cast<int>(t.count() / 60000 % 60);
}
inline int seconds(TimeSpan t) {
  return static_cast<int>(t.count() / 1000 % 60);
}
inline int milliseconds(TimeSpan t) {
  return static_cast<int>(t.count() % 1000);
}

}  // namespace timespan

}  // namespace engine
