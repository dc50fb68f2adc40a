#pragma once
// The game's amount type: a single-precision mantissa with a decimal exponent, value = x * 10^y.
// Amounts outgrow 64-bit integers in late levels; about seven significant digits are enough.
// Values below 10^7.5 are held plainly (y = 0); larger ones keep a mantissa between 10^6.5 and 10^7.5.
// Every computation keeps the single-precision steps of the original so that saved amounts, prices and
// comparisons come out the same bit for bit.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Foundation {

struct Long2 {
  float x = 0.0f;
  std::int64_t y = 0;

  constexpr Long2() = default;
  // Numeric values are brought into normal form; 0 gives (0, 0).
  explicit Long2(int _x);
  explicit Long2(std::int64_t _x);
  explicit Long2(float _x);
  explicit Long2(double _x);
  // The two parts, normalised.
  Long2(int _x, int _y);
  Long2(std::int64_t _x, std::int64_t _y);
  Long2(float _x, std::int64_t _y);
  Long2(float _x, int _y) : Long2(_x, static_cast<std::int64_t>(_y)) {}
  // Reads "mantissa[,exponent]". An unreadable mantissa gives (0, 0) and an error log; an exponent that is
  // not an integer throws std::runtime_error, since it is a fault of the configuration data.
  explicit Long2(std::string_view str);
  explicit Long2(const std::string& str) : Long2(std::string_view(str)) {}
  explicit Long2(const char* str) : Long2(std::string_view(str)) {}

  // The stored parts as they are, without normalising (saved records, tests).
  static constexpr Long2 FromParts(float mantissa, std::int64_t exponent) {
    Long2 value;
    value.x = mantissa;
    value.y = exponent;
    return value;
  }

  static const Long2 zero;
  static const Long2 one;

  // Normalises the two parts in place.
  static void Convert(float& x, std::int64_t& y);
  static Long2 Convert(Long2 lhs);

  // Equal parts, with no rule for zero (so (0, 3) differs from zero here, unlike ==).
  bool Equals(const Long2& other) const { return x == other.x && y == other.y; }
  bool Equals(const std::any& obj) const;
  std::int32_t GetHashCode() const;
  // "x,y", e.g. "1234.5,0".
  std::string ToString() const;
  explicit operator std::string() const { return ToString(); }

  // Index 0 is the mantissa, any other index the exponent (read as a float).
  float operator[](int index) const;
  // Index 0 takes a float, any other index a 64-bit integer; another type throws std::bad_any_cast.
  void Set(int index, const std::any& value);

  friend Long2 operator+(const Long2& a, const Long2& b);
  friend Long2 operator-(const Long2& a, const Long2& b);
  friend Long2 operator-(const Long2& a);

  friend Long2 operator*(const Long2& a, const Long2& b);
  friend Long2 operator*(const Long2& a, int factor);
  friend Long2 operator*(const Long2& a, std::int64_t factor);
  friend Long2 operator*(const Long2& a, float factor);
  friend Long2 operator*(const Long2& a, double factor);

  // A zero divisor logs "被除数为零" and returns the left operand unchanged.
  friend Long2 operator/(const Long2& a, const Long2& b);
  friend Long2 operator/(const Long2& a, int divisor);
  friend Long2 operator/(const Long2& a, std::int64_t divisor);
  friend Long2 operator/(const Long2& a, float divisor);
  friend Long2 operator/(const Long2& a, double divisor);

  // Ordering looks at the sign of the difference's mantissa.
  friend bool operator<(const Long2& a, const Long2& b);
  friend bool operator<=(const Long2& a, const Long2& b);
  friend bool operator>(const Long2& a, const Long2& b);
  friend bool operator>=(const Long2& a, const Long2& b);
  // Two zero mantissas are equal whatever their exponents; otherwise both parts must match.
  friend bool operator==(const Long2& a, const Long2& b) {
    return (a.x == 0.0f && b.x == 0.0f) || (a.x == b.x && a.y == b.y);
  }
  friend bool operator!=(const Long2& a, const Long2& b) { return !(a == b); }
};

inline constexpr Long2 Long2::zero = Long2::FromParts(0.0f, 0);
inline constexpr Long2 Long2::one = Long2::FromParts(1.0f, 0);

}  // namespace Foundation

template <>
struct std::hash<Foundation::Long2> {
  std::size_t operator()(const Foundation::Long2& value) const noexcept {
    return static_cast<std::uint32_t>(value.GetHashCode());
  }
};
