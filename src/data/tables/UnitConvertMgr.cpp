/*
 * Turns amounts of the form x times ten to the power y into display text. Group splits an amount
 * into a short number and a group key; the formatters round or cut that number and append the
 * suffix from GetUnit. GetIntValue instead writes the digits out in full, without a suffix. Zero
 * is answered first, because its logarithm is minus infinity.
 */
#include "data/tables/UnitConvertMgr.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/tables/Files.h"

namespace {

// Single-precision value to the nearest integer, halves to even, saturated into 32 bits.
std::int32_t RoundFloatToInt(double value) {
  const double rounded = std::nearbyint(static_cast<double>(static_cast<float>(value)));
  // clamp does not remove NaN, and converting NaN to an integer is undefined, so it is caught
  // here.
  if (std::isnan(rounded)) return 0;
  return static_cast<std::int32_t>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

// Cuts without rounding: "1.239" with 2 decimals becomes "1.23".
std::string CutDecimals(const std::string& text, std::size_t decimals) {
  auto point = text.find('.');
  if (point == std::string::npos) return text;
  return text.substr(0, std::min(text.size(), point + 1 + decimals));
}

}  // namespace

void UnitConvertMgr::ReadFile() {
  const std::string& path = Files::Get().unitConvert;
  auto rows = ReadRows<UnitConvert>(path);
  // Every amount on screen is written through this table.
  RequireRows(path, rows, 1);
  // For a repeated group number the first row wins.
  for (const auto& row : rows) unitConvertDic.try_emplace(row->x, row);
}

std::string UnitConvertMgr::GetUnit(int key) const {
  auto it = unitConvertDic.find(key);
  return it == unitConvertDic.end() ? std::string() : it->second->y;
}

// With x = 1234 and y = 5 the logarithm is about 8.09, a third of it truncates to key 2, and the
// scaled number is 123.4. fabs lets negative amounts through; the sign stays in scaled.
UnitConvertMgr::Grouped UnitConvertMgr::Group(const Foundation::Long2& value) {
  const double x = static_cast<double>(value.x);
  const double exponent = static_cast<double>(value.y);
  const int key = static_cast<int>(std::trunc((std::log10(std::fabs(x)) + exponent) / 3.0));
  return {key, std::pow(10.0, exponent - 3.0 * key) * x};
}

// Rounds to count decimals by scaling up and back: 1.234567 with count 2 becomes 123, then "1.23".
// Trailing zeros are not padded.
std::string UnitConvertMgr::GetFloatValue(const Foundation::Long2& value, int count) const {
  if (value.x == 0) return "0";
  const Grouped g = Group(value);
  const double factor = std::pow(10.0, count);
  const std::int32_t t = RoundFloatToInt(g.scaled * factor);
  return CutDecimals(NumberText(t / factor), static_cast<std::size_t>(std::max(count, 0))) + GetUnit(g.key);
}

// length counts the point as well as the decimals: "12.345" with length 3 gives "12.34", and with
// 0 gives "12".
std::string UnitConvertMgr::GetIntValue(const Foundation::Long2& value, int length) const {
  if (value.x == 0) return "0";
  const std::string text =
      PlainNumberText(std::pow(10.0, static_cast<double>(value.y)) * static_cast<double>(value.x));
  auto point = text.find('.');
  if (point == std::string::npos) return text;
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(length, 0)), text.size());
  return text.substr(0, std::min(text.size(), point + n));
}

std::string UnitConvertMgr::GetValue(const Foundation::Long2& value, bool integer) const {
  if (value.x == 0) return "0";
  const Grouped g = Group(value);
  const std::string number = integer ? std::to_string(RoundFloatToInt(g.scaled)) : NumberText(g.scaled);
  return number + GetUnit(g.key);
}

std::string UnitConvertMgr::GetValue(const Foundation::Long2& value, int length) const {
  if (value.x == 0) return "0";
  const Grouped g = Group(value);
  const std::string text = NumberText(g.scaled);
  std::size_t n = std::min(static_cast<std::size_t>(std::max(length, 0)), text.size());
  // Avoids ending on a bare point: "123.4" cut to 4 characters would be "123.", so one more is
  // taken.
  if (n > 0 && n < text.size() && text[n - 1] == '.') ++n;
  return text.substr(0, n) + GetUnit(g.key);
}

// The g format drops trailing zeros and switches to scientific form for very large or small
// values. The zero test also turns -0.0 into "0".
std::string UnitConvertMgr::NumberText(double value) {
  if (value == 0) return "0";
  return fmt::format("{:.15g}", value);
}

std::string UnitConvertMgr::PlainNumberText(double value) {
  if (value == 0) return "0";
  // Infinity and NaN have no exponent part to parse below.
  if (!std::isfinite(value)) return NumberText(value);
  const std::string scientific = fmt::format("{:.14e}", value);  // "-d.dddddddddddddde+XX"
  const bool negative = scientific.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t e = scientific.find('e');
  // Joins the digits around the point, so "1.2345e+02" yields "12345" once trailing zeros are
  // removed.
  std::string digits =
      scientific.substr(mantissaStart, 1) + scientific.substr(mantissaStart + 2, e - mantissaStart - 2);
  const int exponent = std::stoi(scientific.substr(e + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string text;
  if (exponent >= 0) {
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      // Digits "12" with exponent 4 need five places and become "12000".
      text = digits + std::string(intDigits - digits.size(), '0');
    } else {
      // Digits "12345" with exponent 2 become "123.45".
      text = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
  } else {
    // Digits "5" with exponent -3 take two zeros after the point: "0.005".
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return negative ? "-" + text : text;
}
