#pragma once
// Exact decimal numbers for store prices: an integer mantissa with a power-of-ten scale, as the original's
// decimal type keeps it. Adding, subtracting and multiplying are exact; results that no longer fit drop
// fraction digits (half to even), and a result too large for the mantissa throws std::overflow_error.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Decimal {
 public:
  static constexpr int kMaxScale = 18;

  constexpr Decimal() = default;
  // mantissa x 10^-scale; a scale outside 0..18 throws std::invalid_argument.
  Decimal(int64_t mantissa, int scale);
  static Decimal fromInt(int64_t value) { return Decimal(value, 0); }

  int64_t mantissa() const { return mantissa_; }
  int scale() const { return scale_; }

  Decimal operator+(const Decimal& o) const;
  Decimal operator-(const Decimal& o) const;
  Decimal operator*(const Decimal& o) const;
  Decimal operator-() const;
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

  // Equal values compare equal whatever their scales (1.5 == 1.50).
  bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }
  std::strong_ordering operator<=>(const Decimal& o) const;

  // To `decimals` fraction digits, half to even; never adds digits.
  Decimal round(int decimals) const;

  double toDouble() const;
  // Invariant text that keeps the scale: "24.950", "-0.05", "3".
  std::string toString() const;
  std::string ToString() const { return toString(); }
  // Whitespace, a sign, digits with group commas, '.', digits. Fraction digits beyond 18 round half to even.
  static std::optional<Decimal> parse(std::string_view text);

 private:
  static Decimal fromWide(__int128 mantissa, int scale);
  int64_t mantissa_ = 0;
  int scale_ = 0;
};

}  // namespace engine
