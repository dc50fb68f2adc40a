/*
 * Reads integers and floating-point numbers from text and gives nothing, rather than throwing,
 * when the text does not fit. Both paths trim first and handle the sign apart from the digits.
 * Integers are read as an unsigned magnitude and then checked against the signed range. Floats are
 * rewritten by a scanner into plain text for from_chars, and the scanner's rough exponent decides
 * between zero and infinity when from_chars reports a range error.
 */
#include "engine/text/Parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/text/Characters.h"

namespace engine::text {

namespace {

bool isNumberSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Trailing NUL characters are dropped along with the whitespace; a leading NUL stays and makes the
// parse fail.
std::string_view trimNumberSpace(std::string_view s) {
  while (!s.empty() && isNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isNumberSpace(s.back()) || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

template <class Int>
std::optional<Int> parseInteger(std::string_view text) {
  text = trimNumberSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow the sign directly, so "+-5" and "- 5" fail.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  using Unsigned = std::make_unsigned_t<Int>;
  Unsigned magnitude{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The negative side reaches one further: for int32_t, 2147483648 passes with a minus and fails
  // without it.
  const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  // Negates in unsigned arithmetic because the minimum has no positive counterpart: for int32_t, 0
  // - 2147483648 wraps to 2147483648, which casts to -2147483648.
  return negative ? static_cast<Int>(Unsigned{0} - magnitude) : static_cast<Int>(magnitude);
}

bool equalsWord(std::string_view text, std::string_view word) {
  return equalsIgnoreCaseAscii(text, word);
}

// Validates the float grammar and gives the plain text for from_chars and the rough decimal exponent.
struct FloatScan {
  bool negative = false;
  // Holds neither sign nor group commas; parseFloating applies the sign at the end.
  std::string clean;
  bool allZero = true;
  int64_t magnitude = 0;  // decimal exponent of the first significant digit, roughly
};

std::optional<FloatScan> scanFloat(std::string_view s) {
  FloatScan scan;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) scan.negative = s[i++] == '-';
  int64_t intDigits = 0, leadingFractionZeros = 0;
  bool anyDigit = false, seenDigitInt = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      anyDigit = seenDigitInt = true;
      if (c != '0') scan.allZero = false;
      // Counting starts at the first nonzero digit, so "007" counts one.
      if (!scan.allZero) ++intDigits;
      scan.clean.push_back(c);
    } else if (c == ',' && seenDigitInt) {
      // Group positions are not checked: "1,23" reads as 123.
      continue;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    scan.clean.push_back(s[i++]);
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      anyDigit = true;
      if (scan.allZero && s[i] == '0') ++leadingFractionZeros;
      if (s[i] != '0') scan.allZero = false;
      scan.clean.push_back(s[i]);
    }
  }
  if (!anyDigit) return std::nullopt;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    scan.clean.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    if (negativeExponent) scan.clean.push_back('-');
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return std::nullopt;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      scan.clean.push_back(s[i]);
      // The cap keeps a very long exponent from overflowing; from_chars still gets all its digits.
      exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 1'000'000'000);
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  // "123.4" gives 3, "0.001" gives -2 and "1e-400" gives -399.
  scan.magnitude = exponent + (intDigits > 0 ? intDigits : -leadingFractionZeros);
  return scan;
}

template <class Float>
std::optional<Float> parseFloating(std::string_view text) {
  text = trimNumberSpace(text);
  constexpr Float inf = std::numeric_limits<Float>::infinity();
  if (equalsWord(text, "Infinity") || equalsWord(text, "+Infinity")) return inf;
  if (equalsWord(text, "-Infinity")) return -inf;
  if (equalsWord(text, "NaN")) return std::numeric_limits<Float>::quiet_NaN();
  auto scan = scanFloat(text);
  if (!scan) return std::nullopt;
  Float value{};
  auto [end, ec] = std::from_chars(scan->clean.data(), scan->clean.data() + scan->clean.size(), value,
                                   std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // A range error does not say which way the value went. "1e400" has magnitude 401 and becomes
    // infinity; "1e-400" has -399 and becomes zero.
    value = scan->allZero || scan->magnitude <= 0 ? Float(0) : inf;
  } else if (ec != std::errc() || end != scan->clean.data() + scan->clean.size()) {
    return std::nullopt;
  }
  // Negating last also keeps the sign of zero, so "-0" gives -0.0.
  return scan->negative ? -value : value;
}

}  // namespace

std::optional<int32_t> parseInt32(std::string_view text) {
  return parseInteger<int32_t>(text);
}
std::optional<int64_t> parseInt64(std::string_view text) {
  return parseInteger<int64_t>(text);
}
std::optional<float> parseFloat(std::string_view text) {
  return parseFloating<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
  return parseFloating<double>(text);
}

}  // namespace engine::text
