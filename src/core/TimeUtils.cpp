/*
 * Formats countdowns and converts between DateTime values and second counts. Two zero points are
 * in use: tickets of now count from dt1, while tickets turned into text or dates count from the
 * UTC epoch and are shifted by LocalEpoch. The current time and the zone offset both come from one
 * replaceable clock. AdjustTimeValue stores a correction that getNowTicket applies and
 * getNowTicketMs resets, so the order of those calls matters.
 */
#include "core/TimeUtils.h"

#include <stdexcept>

#include "engine/core/Cast.h"
#include "engine/text/DatePattern.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/Parse.h"
#include "engine/time/Clock.h"

namespace {

using namespace std::chrono;
using engine::DateTime;

// The running engine's clock source, or the system clock without an engine.
TimeUtils::Clock DeviceClock() {
  return {[] { return engine::Clock::utcNow(); },
          [](DateTime utc) { return engine::Clock::localOffset(utc); }};
}

// The clock is built on first use and handed out by reference, so SetClock and ResetForTests
// replace it by assigning to the result.
TimeUtils::Clock& CurrentClock() {
  static TimeUtils::Clock clock = DeviceClock();
  return clock;
}

// "0" in front of a part from 0 to 9; negatives and larger values as they are.
std::string TwoDigits(int64_t value) {
  std::string s = engine::text::toString(value);
  return value >= 0 && value <= 9 ? "0" + s : s;
}

DateTime CheckedAdd(DateTime base, int64_t secondsToAdd) {
  // Beyond the calendar's years 1 to 9999 the original throws; so do we, before chrono could overflow.
  constexpr int64_t kLimit = 400000000000;  // seconds, well past year 9999 either way
  if (secondsToAdd > kLimit || secondsToAdd < -kLimit)
    throw std::out_of_range("The added value is out of range.");
  DateTime result = base + seconds(secondsToAdd);
  // The limit above is roughly 12,700 years, so a value that passes it can still leave the
  // calendar; this test catches those.
  if (result < engine::datetime::minValue() || result > engine::datetime::maxValue())
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
  return result;
}

}  // namespace

// In a zone eight hours ahead of UTC, counting local time from here equals counting UTC from the
// epoch. In other zones the two differ by the offset: nine hours ahead gives 3600 seconds more.
DateTime TimeUtils::dt1() {
  return engine::datetime::make(1970, 1, 1, 8, 0, 0);
}
DateTime TimeUtils::Epoch() {
  return engine::datetime::make(1970, 1, 1);
}
DateTime TimeUtils::LocalNow() {
  // The time is read once, so the offset belongs to the very moment it is added to.
  DateTime utc = CurrentClock().utcNow();
  return utc + CurrentClock().offset(utc);
}
DateTime TimeUtils::LocalEpoch() {
  // The offset is the one the clock reports for the epoch itself, not for today. Eight hours ahead
  // of UTC, ticket 0 becomes 1970-01-01 08:00.
  return Epoch() + CurrentClock().offset(Epoch());
}
DateTime TimeUtils::LocalOfTicket(int64_t ticket) {
  return CheckedAdd(LocalEpoch(), ticket);
}

// Both functions must be set, since LocalNow calls each of them and an empty std::function throws
// when called.
void TimeUtils::SetClock(Clock clock) {
  CurrentClock() = std::move(clock);
}

void TimeUtils::ResetForTests() {
  CurrentClock() = DeviceClock();
  // The correction is static and would otherwise carry over from one test to the next.
  timeAdjustValue = 0;
}

// Minutes are not folded into hours: 125 gives "02:05" and 3725 gives "62:05".
std::string TimeUtils::secondsToString(int seconds) {
  int minutes = seconds / 60;
  int rest = seconds - minutes * 60;
  return engine::text::format("{0:00}:{1:00}", minutes, rest);
}

std::string TimeUtils::secondsToString2(int seconds) {
  // Each remainder feeds the next smaller unit: 3725 is 1 hour with 125 left, then 2 minutes and 5
  // seconds, so "01:02:05".
  int hours = seconds / 3600, minutes = seconds % 3600 / 60, secs = seconds % 3600 % 60;
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::string TimeUtils::secondsToString4_2(int seconds) {
  int days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 86400 % 3600 / 60;
  int secs = seconds % 86400 % 3600 % 60;
  std::string text = seconds >= 86400 ? engine::text::toString(days) + "D " : "";
  return text + TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::string TimeUtils::secondsToString1(int seconds) {
  return engine::text::format("{0:00}分{1:00}秒", seconds / 60, seconds % 60);
}

std::string TimeUtils::secondsToString5(int seconds) {
  return engine::text::format("{0:00}m{1:00}s", seconds / 60, seconds % 60);
}

std::string TimeUtils::secondsToString6(int seconds) {
  int hours = seconds / 3600, minutes = seconds % 3600 / 60, secs = seconds % 3600 % 60;
  return TwoDigits(hours) + "H:" + TwoDigits(minutes) + "M:" + TwoDigits(secs) + "S";
}

// The day part appears from 86400 on and is not padded: 90061 gives "1天01时01分01秒", while 86399
// starts with the hours.
std::string TimeUtils::secondsToString4(int seconds) {
  int days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 86400 % 3600 / 60;
  int secs = seconds % 86400 % 3600 % 60;
  std::string text = seconds >= 86400 ? engine::text::toString(days) + "天" : "";
  return text + TwoDigits(hours) + "时" + TwoDigits(minutes) + "分" + TwoDigits(secs) + "秒";
}

// Only the largest unit is shown, rounded down: 3599 gives "59分", 7199 gives "01时" and 172799
// gives "1天". Negative values end in the first branch.
std::string TimeUtils::secondsToString3(int seconds) {
  if (seconds < 60) return engine::text::format("{0:00}秒", seconds);
  if (seconds < 3600) return engine::text::format("{0:00}分", seconds / 60);
  if (seconds < 86400) return TwoDigits(seconds / 3600) + "时";
  return engine::text::toString(seconds / 86400) + "天";
}

int TimeUtils::SecondsToDay(int64_t seconds) {
  return static_cast<int32_t>(seconds) / 86400;
}

std::string TimeUtils::secondsToTips(int64_t seconds) {
  if (seconds == 0) return "离线";
  // The argument must count from the same zero point as getNowTicket, or the age is off by the
  // difference.
  int64_t ago = getNowTicket() - seconds;
  auto text = [](int64_t n, const char* unit) { return engine::text::toString(n) + unit; };
  // A year is taken as 365 days and a month as 30. The comparisons are strict, so an age of
  // exactly 3600 reads "60分钟前" and 3601 reads "1小时前"; ages up to 60, and moments in the future,
  // fall through to the last text.
  if (ago > 31536000) return text(ago / 31536000, "年前");
  if (ago > 2592000) return text(ago / 2592000, "个月前");
  if (ago > 86400) return text(ago / 86400, "天前");
  if (ago > 3600) return text(ago / 3600, "小时前");
  if (ago > 60) return text(ago / 60, "分钟前");
  return "刚刚";
}

int64_t TimeUtils::ConvertLongUtcDateTime(DateTime time) {
  // The difference is in milliseconds, and the division cuts toward zero: 1500 gives 1 and -1500
  // gives -1.
  return (time - Epoch()).count() / 1000;
}
std::string TimeUtils::ConvertUtcDateTime(DateTime time) {
  return engine::text::toString(ConvertLongUtcDateTime(time));
}
DateTime TimeUtils::GetUtcTime(int64_t utcSecond) {
  return CheckedAdd(Epoch(), utcSecond);
}

DateTime TimeUtils::GetTime(std::string_view timeStamp) {
  auto seconds = engine::text::parseInt64(timeStamp);
  // Text that is no number throws FormatError, while a number beyond the calendar throws
  // std::out_of_range from CheckedAdd.
  if (!seconds) throw engine::text::FormatError("Input string was not in a correct format.");
  return CheckedAdd(LocalEpoch(), *seconds);
}

DateTime TimeUtils::GetDateTime(int second) {
  return CheckedAdd(LocalEpoch(), second);
}
// Subtracts the same LocalEpoch that GetDateTime adds, so the two undo each other as long as the
// clock's offset stays the same.
int64_t TimeUtils::ConvertLongDateTime(DateTime time) {
  return (time - LocalEpoch()).count() / 1000;
}
std::string TimeUtils::ConvertDateTime(DateTime time) {
  return engine::text::toString(ConvertLongDateTime(time));
}

void TimeUtils::AdjustTimeValue(double serverMilliseconds) {
  // If the device stands at 1000000 ms and the server says 1005000, 5000 is stored; two seconds
  // later getNowTicket returns (1002000 + 5000) / 1000 = 1007.
  timeAdjustValue = serverMilliseconds - static_cast<double>((LocalNow() - dt1()).count());
}

int64_t TimeUtils::getNowTicket() {
  double milliseconds = static_cast<double>((LocalNow() - dt1()).count()) + timeAdjustValue;
  return engine::truncToInt64(milliseconds / 1000.0);
}

int64_t TimeUtils::getNowTicketMs() {
  // This also affects getNowTicket, which follows the plain device clock again until the next
  // AdjustTimeValue.
  timeAdjustValue = 0;
  return (LocalNow() - dt1()).count();
}

std::string TimeUtils::ToString(int64_t ticket) {
  return engine::text::formatDate("yyyy-MM-dd HH:mm", LocalOfTicket(ticket));
}
std::string TimeUtils::toStringMMdd(int64_t ticket) {
  return engine::text::formatDate("MM/dd", LocalOfTicket(ticket));
}
std::string TimeUtils::toStringHHmm(int64_t ticket) {
  return engine::text::formatDate("HH:mm", LocalOfTicket(ticket));
}
std::string TimeUtils::getDateFormat(int64_t ticket) {
  DateTime t = LocalOfTicket(ticket);
  return engine::text::format("{0}月{1}日", engine::datetime::month(t), engine::datetime::day(t));
}

DateTime TimeUtils::split(int64_t ticket, int& yr, int& mm, int& dd, int& hh, int& ms, int& ss,
                          int& dayofweek) {
  namespace dt = engine::datetime;
  // An out-of-range ticket throws here, before any of the output arguments is written.
  DateTime t = LocalOfTicket(ticket);
  yr = dt::year(t);
  mm = dt::month(t);
  dd = dt::day(t);
  hh = dt::hour(t);
  // ms receives the minutes; mm above holds the month.
  ms = dt::minute(t);
  ss = dt::second(t);
  // Sunday comes as 0 and is moved to 7; the other days keep their numbers.
  dayofweek = dt::dayOfWeek(t) == 0 ? 7 : dt::dayOfWeek(t);
  return t;
}
