/*
 * Renders a point in time by splitting it into a calendar day and the milliseconds since midnight,
 * then walking the pattern in runs of one repeated character. The run length sets the width of a
 * field. System and local times share the same path, and neither is converted between time zones.
 */
#include "engine/text/DatePattern.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "engine/text/NumberText.h"

namespace engine::text {

namespace {

struct DateParts {
  int year;
  unsigned month, day, hour, minute, second, millisecond;
};

// Expects 0 to 86399999 milliseconds. For example 45296789 gives 12 hours, 34 minutes, 56 seconds
// and 789 milliseconds.
DateParts partsOf(std::chrono::sys_days day, std::chrono::milliseconds sinceMidnight) {
  std::chrono::year_month_day ymd(day);
  auto ms = sinceMidnight.count();
  return {static_cast<int>(ymd.year()),           static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day()),       static_cast<unsigned>(ms / 3600000),
          static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
          static_cast<unsigned>(ms % 1000)};
}

// Widens but never cuts: 7 at width 2 gives "07", 2024 at width 1 stays "2024".
std::string padded(int64_t value, int width) {
  std::string s = toString(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::string formatDateParts(std::string_view pattern, const DateParts& p) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    int n = static_cast<int>(run);
    switch (c) {
      case 'y':
        // For 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
        out += n <= 2 ? padded(p.year % 100, n) : padded(p.year, n);
        break;
      case 'M':
        out += padded(p.month, std::min(n, 2));
        break;
      case 'd':
        out += padded(p.day, std::min(n, 2));
        break;
      case 'H':
        out += padded(p.hour, std::min(n, 2));
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        out += padded(p.hour % 12 == 0 ? 12 : p.hour % 12, std::min(n, 2));
        break;
      case 'm':
        out += padded(p.minute, std::min(n, 2));
        break;
      case 's':
        out += padded(p.second, std::min(n, 2));
        break;
      case 'f':
      case 'F': {
        // Digits are cut, not rounded: 7 ms is "007", so "f" gives "0" and "ffff" gives "0070".
        std::string ms = padded(p.millisecond, 3) + std::string(std::max(0, n - 3), '0');
        out += ms.substr(0, n);
        break;
      }
      case 't':
        out += std::string(p.hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
        break;
      case '\'':
      case '"': {
        // The search starts right after the opening quote and ignores the run length, so two
        // adjacent quotes form an empty literal.
        size_t close = pattern.find(c, i + 1);
        if (close == std::string_view::npos) throw FormatError("Cannot find a matching quote character.");
        out += pattern.substr(i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
      case '\\':
        // A backslash that ends the pattern adds nothing to the text.
        if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
        i += 2;
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace

std::string formatDate(std::string_view pattern, std::chrono::sys_time<std::chrono::milliseconds> time) {
  // Rounding down rather than toward zero keeps the time of day non-negative before 1970: one
  // millisecond before the epoch is 86399999 ms into the previous day.
  auto day = std::chrono::floor<std::chrono::days>(time);
  return formatDateParts(pattern, partsOf(day, time - day));
}

std::string formatDate(std::string_view pattern, std::chrono::local_time<std::chrono::milliseconds> time) {
  auto day = std::chrono::floor<std::chrono::days>(time);
  // Only relabels the day count so that both overloads can share partsOf.
  return formatDateParts(pattern, partsOf(std::chrono::sys_days(day.time_since_epoch()), time - day));
}

}  // namespace engine::text
