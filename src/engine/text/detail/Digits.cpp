/*
 * Converts numbers into a digit string with a decimal scale, and such strings back into text.
 * Floating values are printed by to_chars in shortest, counted or exact form, and that output is
 * parsed into Digits. Rounding and the integer and fraction writers then work on the digits alone.
 * Outer zeros are stripped after building and after rounding, so an empty string means zero, and
 * the digit at index i has the weight 10^(scale - 1 - i).
 */
#include "engine/text/detail/Digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/text/NumberText.h"

namespace engine::text::detail {

namespace {

void stripZeros(Digits& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  // Dropping a leading zero moves the point: "0012" with scale 2 becomes "12" with scale 0, both
  // 0.12. Trailing zeros carry no weight and leave the scale alone.
  d.scale -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Parses to_chars output ("-1.2345e-05", "123.4500", "1e+20") into Digits.
Digits digitsFromText(std::string_view text) {
  Digits d;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') d.negative = true, ++i;
  int intCount = 0;
  bool inFraction = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      inFraction = true;
      continue;
    }
    d.digits.push_back(text[i]);
    if (!inFraction) ++intCount;
  }
  int exponent = 0;
  // from_chars does not accept a plus sign, so it is stepped over; a minus is left for it to read.
  if (i < text.size())
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
  // "1.2345e-05" has one integer digit and exponent -5, so the scale is -4: 0.12345 x 10^-4.
  d.scale = intCount + exponent;
  stripZeros(d);
  return d;
}

// How many fraction digits the exact binary value has.
int binaryFractionDigits(double v) {
  // Zero has no set bit, so the shifting loop below would not end.
  if (v == 0) return 0;
  int e = 0;
  double m = std::frexp(std::fabs(v), &e);
  // frexp gives a fraction from 0.5 up to 1, and 53 bits hold all of a double's mantissa, so this
  // is a whole number without loss.
  auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
  int exp2 = e - 53;
  while ((mantissa & 1) == 0) mantissa >>= 1, ++exp2;
  // Each remaining halving needs one decimal digit: 0.375 is 3 x 2^-3 and takes three.
  return exp2 >= 0 ? 0 : -exp2;
}

}  // namespace

Digits integerDigits(uint64_t magnitude, bool negative) {
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  Digits d{negative, std::string(buffer, end), static_cast<int>(end - buffer)};
  stripZeros(d);
  return d;
}

uint64_t magnitudeOf(int64_t v) {
  // Casting before negating avoids signed overflow for the minimum int64_t.
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Shortest digits that read back as the same value.
Digits shortestDigits(double v, bool isFloat) {
  char buffer[64];
  // The type matters: 0.1f printed as a double would give 0.10000000149011612.
  auto end = isFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(v),
                                     std::chars_format::scientific)
                           .ptr
                     : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific).ptr;
  return digitsFromText(std::string_view(buffer, end - buffer));
}

// The first `count` significant digits, correctly rounded.
Digits significantDigits(double v, int count) {
  char buffer[64];
  // The precision counts digits after the point, and scientific form has one before it.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, count - 1).ptr;
  return digitsFromText(std::string_view(buffer, end - buffer));
}

// The exact decimal value of a finite double.
Digits exactDigits(double v) {
  // Room for the longest cases: 309 integer digits, or a sign, "0." and 1074 fraction digits.
  std::string buffer(1200, '\0');
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed,
                           binaryFractionDigits(v))
                 .ptr;
  return digitsFromText(std::string_view(buffer.data(), end - buffer.data()));
}

// Keeps `fraction` digits after the point, rounding half away from zero.
void roundHalfAway(Digits& d, int fraction) {
  // Number of leading digits to keep. 2.345 is "2345" with scale 1, so two fraction digits keep
  // three; the next is '5' and the result is 2.35.
  int keep = d.scale + fraction;
  if (keep < 0 || static_cast<size_t>(keep) >= d.digits.size()) {
    // A negative count means the value is below a tenth of the last kept place, so it becomes
    // zero.
    if (keep < 0) d.digits.clear(), d.scale = 0;
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      // The carry ran through every kept digit, or none was kept: 9.99 to one place becomes 10,
      // and 0.5 to none becomes 1.
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[i];
    }
  }
  stripZeros(d);
}

bool isZero(const Digits& d) {
  return d.digits.empty();
}

// Integer part text (at least minInt digits) and fraction text of exactly `fraction` digits.
std::string integerPart(const Digits& d, int minInt) {
  std::string s;
  for (int i = 0; i < d.scale; ++i) s.push_back(static_cast<size_t>(i) < d.digits.size() ? d.digits[i] : '0');
  if (static_cast<int>(s.size()) < minInt) s.insert(0, minInt - s.size(), '0');
  return s;
}

std::string fractionPart(const Digits& d, int fraction) {
  std::string s;
  for (int i = 0; i < fraction; ++i) {
    // Negative between the point and the first digit: 0.05 is "5" with scale -1, so two places
    // give "05".
    int index = d.scale + i;
    s.push_back(index >= 0 && static_cast<size_t>(index) < d.digits.size() ? d.digits[index] : '0');
  }
  return s;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string generalFloatText(double v, bool isFloat) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  Digits d = shortestDigits(v, isFloat);
  d.negative = std::signbit(v);
  std::string out = d.negative ? "-" : "";
  // Negative zero comes out as "-0".
  if (isZero(d)) return out + "0";
  const int precision = isFloat ? 7 : 15;
  // A value that needs more digits than the precision stays plain: 16777216 as a float has eight
  // digits and scale 8. Ten million has one digit and scale 8, above 7, and becomes "1E+07".
  const int maxDigits = std::max(static_cast<int>(d.digits.size()), precision);
  if (d.scale > maxDigits || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    int exponent = d.scale - 1;
    out += exponent < 0 ? "E-" : "E+";
    std::string e = toString(static_cast<int64_t>(exponent < 0 ? -exponent : exponent));
    if (e.size() < 2) e.insert(0, "0");
    return out + e;
  }
  if (d.scale <= 0) return out + "0." + std::string(-d.scale, '0') + d.digits;
  out += integerPart(d, 1);
  if (d.digits.size() > static_cast<size_t>(d.scale)) out += "." + d.digits.substr(d.scale);
  return out;
}

}  // namespace engine::text::detail
