#pragma once
// Countdown texts of the screens, seconds between moments, and the local-time helpers around them.
// "Now" and the local zone come from a replaceable clock so that tests (and the engine's clock) drive them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

class TimeUtils {
 public:
  using DateTime = engine::DateTime;

  struct Clock {
    std::function<DateTime()> utcNow;                          // the device's universal time
    std::function<std::chrono::minutes(DateTime utc)> offset;  // local minus universal time at that moment
  };

  // Milliseconds added to the device clock by getNowTicket.
  static inline double timeAdjustValue = 0;

  // "1970-1-1 8:0:0" read as a local date-time: the zero point of the tickets of now.
  static DateTime dt1();

  // Countdowns (32-bit seconds; negative parts keep their sign and get no leading zero).
  static std::string secondsToString(int seconds);     // MM:SS, minutes unbounded
  static std::string secondsToString2(int seconds);    // HH:MM:SS, hours unbounded
  static std::string secondsToString4_2(int seconds);  // "1D 01:01:01" from one day on
  static std::string secondsToString1(int seconds);
  static std::string secondsToString3(int seconds);
  static std::string secondsToString4(int seconds);
  static std::string secondsToString5(int seconds);
  static std::string secondsToString6(int seconds);
  static std::string secondsToTips(int64_t seconds);
  static int SecondsToDay(int64_t seconds);

  // Whole seconds since 1970-01-01 00:00 UTC. Kept in 64 bits, so it holds past 2038.
  static int64_t ConvertLongUtcDateTime(DateTime time);
  static std::string ConvertUtcDateTime(DateTime time);
  static DateTime GetUtcTime(int64_t utcSecond);

  // Against the local epoch (1970-01-01 00:00 UTC as a local date-time).
  static DateTime GetTime(std::string_view timeStamp);  // throws engine::text::FormatError
  static DateTime GetDateTime(int second);
  static std::string ConvertDateTime(DateTime time);
  static int64_t ConvertLongDateTime(DateTime time);

  // Tickets of now: seconds (or milliseconds) from dt1 to the device's local now.
  static void AdjustTimeValue(double serverMilliseconds);
  static int64_t getNowTicket();
  static int64_t getNowTicketMs();

  // A ticket (seconds since the UTC epoch) as local date-time text.
  static std::string ToString(int64_t ticket);
  static std::string toStringMMdd(int64_t ticket);
  static std::string toStringHHmm(int64_t ticket);
  static std::string getDateFormat(int64_t ticket);
  // Writes the ticket's local parts; dayofweek is Monday 1 to Sunday 7.
  static DateTime split(int64_t ticket, int& yr, int& mm, int& dd, int& hh, int& ms, int& ss, int& dayofweek);

  static void SetClock(Clock clock);
  static DateTime LocalNow();
  static DateTime LocalEpoch();
  static void ResetForTests();

 private:
  static DateTime Epoch();
  static DateTime LocalOfTicket(int64_t ticket);
};
