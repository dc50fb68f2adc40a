/*
 * Computes with decimal numbers by widening 64-bit mantissas to 128 bits, working there without
 * loss, and narrowing at the end. Addition, multiplication and parsing narrow through fromWide,
 * the one place that trades fraction digits for range or reports overflow. Comparison stays in the
 * wide type and so never rounds.
 */
#include "engine/text/Decimal.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace engine {

namespace {

using Wide = __int128;

// Holds up to n = 38, the largest power of ten in a signed 128-bit integer. The scale of a product
// reaches at most 36.
constexpr Wide pow10(int n) {
  Wide p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Divides by 10^digits, rounding half to even.
Wide divideRoundEven(Wide value, int digits) {
  if (digits <= 0) return value;
  Wide divisor = pow10(digits);
  Wide quotient = value / divisor, remainder = value % divisor;
  Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
  // Dropping one digit turns 25 into 2 and 35 into 4, since a tie goes to the even quotient. The
  // step takes its sign from value because the quotient may be 0, as for -7, which becomes -1.
  if (twice > divisor || (twice == divisor && quotient % 2 != 0)) quotient += value < 0 ? -1 : 1;
  return quotient;
}

bool fitsInt64(Wide v) {
  return v >= INT64_MIN && v <= INT64_MAX;
}

}  // namespace

Decimal::Decimal(int64_t mantissa, int scale) : mantissa_(mantissa), scale_(scale) {
  if (scale < 0 || scale > kMaxScale) throw std::invalid_argument("Decimal scale must lie in 0..18");
}

// With mantissa 9223372036854775808 and scale 2, dropping nothing is one too large for 64 bits, so
// one digit goes and the result is 922337203685477581 at scale 1. At scale 0 there is no digit to
// give up and it throws.
Decimal Decimal::fromWide(Wide mantissa, int scale) {
  // Drop as few fraction digits as needed, in one rounding step (rounding digit by digit would round twice).
  for (int drop = std::max(0, scale - kMaxScale); drop <= scale; ++drop) {
    Wide rounded = divideRoundEven(mantissa, drop);
    if (fitsInt64(rounded)) return Decimal(static_cast<int64_t>(rounded), scale - drop);
  }
  throw std::overflow_error("Value was either too large or too small for a Decimal.");
}

Decimal Decimal::operator+(const Decimal& o) const {
  // The larger scale loses no digits: 1.5 + 0.25 becomes 150 + 25 at scale 2. Each scaled operand
  // stays below 10^37, so the sum fits 128 bits.
  int scale = std::max(scale_, o.scale_);
  return fromWide(Wide(mantissa_) * pow10(scale - scale_) + Wide(o.mantissa_) * pow10(scale - o.scale_),
                  scale);
}

Decimal Decimal::operator-(const Decimal& o) const {
  return *this + (-o);
}

Decimal Decimal::operator-() const {
  // The lowest 64-bit value has no positive counterpart, so it is negated in the wide type, where
  // it may lose a fraction digit or overflow.
  if (mantissa_ == INT64_MIN) return fromWide(-Wide(mantissa_), scale_);
  return Decimal(-mantissa_, scale_);
}

Decimal Decimal::operator*(const Decimal& o) const {
  // 18-digit mantissas multiply to at most 37 digits: within 128 bits.
  return fromWide(Wide(mantissa_) * Wide(o.mantissa_), scale_ + o.scale_);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
  int scale = std::max(scale_, o.scale_);
  Wide a = Wide(mantissa_) * pow10(scale - scale_), b = Wide(o.mantissa_) * pow10(scale - o.scale_);
  return a < b ? std::strong_ordering::less
               : (a > b ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Decimal Decimal::round(int decimals) const {
  decimals = std::max(decimals, 0);
  if (decimals >= scale_) return *this;
  // At least one digit is dropped here, so the result fits 64 bits again. 2.45 to one decimal
  // gives 2.4.
  return Decimal(static_cast<int64_t>(divideRoundEven(mantissa_, scale_ - decimals)), decimals);
}

double Decimal::toDouble() const {
  // Parsing the text gives the nearest double, which a division by a power of ten would not always.
  std::string text = toString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Decimal::toString() const {
  // Widened before negating, so the lowest mantissa prints correctly too.
  Wide magnitude = mantissa_ < 0 ? -Wide(mantissa_) : Wide(mantissa_);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude > 0);
  // Keeps a digit before the point: mantissa 5 at scale 2 becomes "005", then "0.05".
  if (static_cast<int>(digits.size()) <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
  if (scale_ > 0) digits.insert(digits.size() - scale_, ".");
  return (mantissa_ < 0 ? "-" : "") + digits;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  Wide mantissa = 0;
  int scale = 0;
  bool anyDigit = false, inFraction = false, sticky = false;
  Wide limit = pow10(37);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      // Digits are stored up to the 19th fraction place, one more than is kept, because that one
      // decides the rounding.
      if (inFraction && scale > kMaxScale) {
        // Past the digit that decides the rounding only "anything but zeros" matters.
        sticky = sticky || c != '0';
        continue;
      }
      // Below 10^37 another digit still leaves the mantissa under 10^38, within 128 bits.
      if (mantissa >= limit) return std::nullopt;
      mantissa = mantissa * 10 + (c - '0');
      if (inFraction) ++scale;
    } else if (c == ',' && anyDigit && !inFraction) {
      continue;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  // The extra 1 stands for all skipped non-zero digits. A deciding 5 then reads as 51 of 100,
  // above the tie, and rounds away from zero instead of to even.
  if (sticky && mantissa < limit) mantissa = mantissa * 10 + 1, ++scale;
  if (negative) mantissa = -mantissa;
  try {
    return fromWide(mantissa, scale);
  } catch (const std::overflow_error&) {
    // A number too large for the mantissa is reported like malformed text, so callers have one
    // failure to handle.
    return std::nullopt;
  }
}

}  // namespace engine
