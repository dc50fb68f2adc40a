#include "core/Long2.h"

#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/LogUtility.h"
#include "engine/core/Cast.h"

namespace Foundation {
namespace {

constexpr std::string_view kDivideByZeroText = "被除数为零";
constexpr std::string_view kNotANumberText = "Input string was not in a correct format.";
constexpr std::string_view kSingleOutOfRangeText = "Value was either too large or too small for a Single.";
constexpr std::string_view kInt64OutOfRangeText = "Value was either too large or too small for an Int64.";

// Exponents wrap like the original's unchecked 64-bit arithmetic instead of overflowing.
std::int64_t wrappingAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrappingSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// Powers of ten and shift boundaries for the exponents amounts actually use, filled from std::pow itself so
// that a lookup returns the very value the library would. Built on first use: amounts may be constructed
// during other files' static initialisation.
constexpr std::int64_t kTableMin = -80;
constexpr std::int64_t kTableMax = 80;
constexpr std::size_t kTableSize = static_cast<std::size_t>(kTableMax - kTableMin + 1);

struct PowerTables;
std::int64_t shiftFromBoundaries(const PowerTables& tables, double magnitude);

// The tables once built, for the operators' quick paths: a plain load where the first-use guard would
// cost a call that keeps registers saved on every operation.
constinit std::atomic<const PowerTables*> builtTables{nullptr};

// For the floats of one binary exponent (a span of 0.3 decades, so at most one shift boundary inside):
// the shift at its start and the first magnitude bit pattern from which the shift is one more.
struct BinadeShift {
  bool tabulated = false;  // false for zero, subnormals, infinities and NaN, which take the formula
  std::int32_t shift = 0;
  std::uint32_t nextShiftFrom = 0;
};

struct PowerTables {
  std::array<double, kTableSize> powers{};
  // 1 / 10^k, rounded once; see scaledToNormal for when a product with it may stand in for the quotient.
  std::array<double, kTableSize> reciprocals{};
  // shiftUpper[k]: 10^(k + 7.5), the magnitude from which the shift is more than k.
  std::array<double, kTableSize> shiftUpper{};
  // Indexed by a float's biased exponent field. Read off the double shift itself, so a float's shift from
  // here is the very one the boundary comparison gives.
  std::array<BinadeShift, 256> binades{};
  // The float magnitudes (bit patterns, from inclusive, to exclusive) whose tabulated shift is zero: the
  // normal mantissas, read off the binades above. Empty if they were not one unbroken range.
  std::uint32_t zeroShiftFrom = 0;
  std::uint32_t zeroShiftTo = 0;

  PowerTables() {
    for (std::int64_t k = kTableMin; k <= kTableMax; ++k) {
      auto i = static_cast<std::size_t>(k - kTableMin);
      powers[i] = std::pow(10.0, static_cast<double>(k));
      reciprocals[i] = 1.0 / powers[i];
      shiftUpper[i] = std::pow(10.0, static_cast<double>(k) + 7.5);
    }
    for (std::uint32_t field = 1; field < 255; ++field) binades[field] = binadeAt(field);
    findZeroShiftRange();
    builtTables.store(this, std::memory_order_release);
  }

 private:
  // The part of each tabulated binade whose shift is zero, joined; a gap or an untabulated binade between
  // them leaves the range empty, so every mantissa then takes the binade lookup.
  void findZeroShiftRange() {
    std::uint32_t from = 0, to = 0;
    for (std::uint32_t field = 1; field < 255; ++field) {
      const BinadeShift& b = binades[field];
      const std::uint32_t first = field << 23, end = (field + 1) << 23;
      std::uint32_t lo = end, hi = end;  // the binade's zero-shift part [lo, hi)
      if (b.tabulated && b.shift == 0) lo = first, hi = std::min(b.nextShiftFrom, end);
      if (b.tabulated && b.shift == -1 && b.nextShiftFrom < end) lo = b.nextShiftFrom, hi = end;
      if (lo == hi) continue;
      if (from == to) {
        from = lo, to = hi;
      } else if (lo == to) {
        to = hi;
      } else {
        return;
      }
    }
    zeroShiftFrom = from, zeroShiftTo = to;
  }

  std::int64_t floatShift(std::uint32_t magnitudeBits) const {
    return shiftFromBoundaries(*this, static_cast<double>(std::bit_cast<float>(magnitudeBits)));
  }

  // The shift rises with the magnitude (the boundary comparisons are monotonic, and the band left to the
  // formula holds at most one float), so the first float of the higher shift is found by bisection.
  BinadeShift binadeAt(std::uint32_t field) const {
    std::uint32_t first = field << 23;
    std::uint32_t last = first | 0x7fffffu;
    std::int64_t low = floatShift(first);
    std::int64_t high = floatShift(last);
    BinadeShift binade;
    binade.shift = static_cast<std::int32_t>(low);
    if (high == low && low > kTableMin && low < kTableMax) {
      binade.nextShiftFrom = std::numeric_limits<std::uint32_t>::max();
      binade.tabulated = true;
      return binade;
    }
    // Not one step, or a shift the one-pass normalising could not index: leave the binade to the formula.
    if (high != low + 1 || low <= kTableMin || high >= kTableMax) return binade;
    while (last - first > 1) {
      std::uint32_t middle = first + (last - first) / 2;
      (floatShift(middle) == low ? first : last) = middle;
    }
    binade.nextShiftFrom = last;
    binade.tabulated = true;
    return binade;
  }
};

[[gnu::always_inline]] inline const PowerTables& tables() {
  static const PowerTables instance;
  return instance;
}

[[gnu::always_inline]] inline double powerOfTen(std::int64_t exponent) {
  if (exponent >= kTableMin && exponent <= kTableMax) {
    return tables().powers[static_cast<std::size_t>(exponent - kTableMin)];
  }
  return std::pow(10.0, static_cast<double>(exponent));
}

// The defining formula: ties go to the even power (never std::round).
std::int64_t exactShift(double magnitude) {
  return engine::truncToInt64(std::nearbyint(std::log10(magnitude) - 7.0));
}

// The same shift found by comparing with the boundaries; magnitudes within a hair of a boundary, where
// log10's own rounding decides, take the formula.
std::int64_t shiftFromBoundaries(const PowerTables& tables, double magnitude) {
  constexpr double kBoundaryBand = 1e-9;
  int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
  // e = floor(binaryExponent * log10(2)) in integers is floor(log10(magnitude)) or one less, so the
  // shift is one of e - 7 .. e - 5, and 10^(e - 0.5) (the boundary below e - 7) is never above the
  // magnitude. Counting the boundaries passed avoids a data-dependent loop.
  std::int64_t base = ((binaryExponent * 78913) >> 18) - 8;
  const auto& upper = tables.shiftUpper;
  auto index = static_cast<std::size_t>(base - kTableMin);
  std::int64_t k = base + 1 + static_cast<std::int64_t>(magnitude >= upper[index + 1]) +
                   static_cast<std::int64_t>(magnitude >= upper[index + 2]);
  double above = upper[static_cast<std::size_t>(k - kTableMin)];
  double below = upper[static_cast<std::size_t>(k - 1 - kTableMin)];
  if (magnitude * (1.0 + kBoundaryBand) >= above || magnitude <= below * (1.0 + kBoundaryBand)) {
    return exactShift(magnitude);
  }
  return k;
}

// The power of ten that brings a mantissa to about 10^7. Zero gives -7.
std::int64_t shiftOf(double mantissa) {
  if (mantissa == 0.0) return -7;
  double magnitude = std::fabs(mantissa);
  if (magnitude >= 1e-60 && magnitude <= 1e60) return shiftFromBoundaries(tables(), magnitude);
  return exactShift(magnitude);  // NaN, infinities and magnitudes no amount reaches
}

// shiftOf for a float mantissa, the case of every operator: one table entry per binary exponent.
[[gnu::always_inline]] inline std::int64_t shiftOfFloat(const PowerTables& tables, float mantissa) {
  std::uint32_t magnitudeBits = std::bit_cast<std::uint32_t>(mantissa) & 0x7fffffffu;
  const BinadeShift& binade = tables.binades[magnitudeBits >> 23];
  if (!binade.tabulated) [[unlikely]] {
    return shiftOf(static_cast<double>(mantissa));
  }
  return binade.shift + static_cast<std::int64_t>(magnitudeBits >= binade.nextShiftFrom);
}

// A double within 16 units in its last place of a point halfway between two floats (its low 29 bits, below
// the float's 24-bit mantissa, near 2^28).
[[gnu::always_inline]] inline bool nearFloatHalfway(double value) {
  constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
  constexpr std::uint64_t kHalfway = std::uint64_t{1} << 28;
  constexpr std::uint64_t kGuard = 16;
  std::uint64_t low = std::bit_cast<std::uint64_t>(value) & kBelowFloat;
  return low - (kHalfway - kGuard) <= 2 * kGuard;
}

// (float)(raw / 10^shift), where shift is raw's own shift, so the quotient is a normal number near 10^7.
// The product with the rounded reciprocal lies within 4 units in the last place of the rounded quotient,
// so both round to the same float unless they straddle a float halfway point; the division decides only
// for products near one.
[[gnu::always_inline]] inline float scaledToNormal(const PowerTables& tables, float raw, std::int64_t shift) {
  if (shift >= kTableMin && shift <= kTableMax) {
    auto i = static_cast<std::size_t>(shift - kTableMin);
    double product = static_cast<double>(raw) * tables.reciprocals[i];
    if (!nearFloatHalfway(product)) [[likely]] {
      return static_cast<float>(product);
    }
    return static_cast<float>(static_cast<double>(raw) / tables.powers[i]);
  }
  return static_cast<float>(static_cast<double>(raw) / powerOfTen(shift));
}

// Convert's steps for a float mantissa.
[[gnu::always_inline]] inline void normalise(const PowerTables& tables, float& x, std::int64_t& y) {
  std::int64_t shift = shiftOfFloat(tables, x);
  if (shift != 0) {  // dividing by 10^0 = 1 changes nothing
    x = scaledToNormal(tables, x, shift);
    y = wrappingAdd(y, shift);
  }
  if (y < 0) {
    x = static_cast<float>(static_cast<double>(x) * powerOfTen(y));
    y = 0;
  }
}

[[gnu::always_inline]] inline std::size_t tableIndex(std::int64_t exponent) {
  return static_cast<std::size_t>(exponent - kTableMin);
}

[[gnu::always_inline]] inline std::uint32_t magnitudeBits(float value) {
  return std::bit_cast<std::uint32_t>(value) & 0x7fffffffu;
}

// Convert's result for a mantissa that needs one scaling, the usual case, in a single pass over the tables.
// Returns false, leaving the full steps to decide, for zero, values beyond the tables, a product near a
// float halfway point, or a scaled mantissa that rounded over a boundary (which would need a second step).
// When it succeeds the result is also the operators' (whose second step then changes nothing).
[[gnu::always_inline]] inline bool normalisedInOnePass(const PowerTables& t, float raw,
                                                       std::int64_t baseExponent, Long2& out) {
  std::uint32_t rawBits = magnitudeBits(raw);
  const BinadeShift& rawBinade = t.binades[rawBits >> 23];
  if (!rawBinade.tabulated) return false;
  std::int64_t shift = rawBinade.shift + static_cast<std::int64_t>(rawBits >= rawBinade.nextShiftFrom);
  double product = static_cast<double>(raw) * t.reciprocals[tableIndex(shift)];
  if (nearFloatHalfway(product)) return false;
  float x = static_cast<float>(product);
  std::uint32_t xBits = magnitudeBits(x);
  if (xBits - t.zeroShiftFrom >= t.zeroShiftTo - t.zeroShiftFrom) return false;
  std::int64_t y = wrappingAdd(baseExponent, shift);
  if (y < 0) {
    if (y < kTableMin) return false;
    x = static_cast<float>(static_cast<double>(x) * t.powers[tableIndex(y)]);
    y = 0;
  }
  out = Long2::FromParts(x, y);
  return true;
}

// The result of every arithmetic operator: an exact zero stays (0, 0), anything else is scaled and
// normalised on top of the operator's exponent.
[[gnu::noinline]] Long2 arithmeticResultInFull(float raw, std::int64_t baseExponent) {
  if (raw == 0.0f) return Long2::zero;
  const PowerTables& t = tables();
  std::int64_t shift = shiftOfFloat(t, raw);
  float x = scaledToNormal(t, raw, shift);
  std::int64_t y = wrappingAdd(baseExponent, shift);
  normalise(t, x, y);
  return Long2::FromParts(x, y);
}

[[gnu::always_inline]] inline Long2 arithmeticResult(float raw, std::int64_t baseExponent) {
  Long2 result;
  if (normalisedInOnePass(tables(), raw, baseExponent, result)) [[likely]] {
    return result;
  }
  return arithmeticResultInFull(raw, baseExponent);
}

[[gnu::noinline]] Long2 normalisedPairInFull(float x, std::int64_t y) {
  normalise(tables(), x, y);
  return Long2::FromParts(x, y);
}

[[gnu::always_inline]] inline Long2 normalisedPair(float x, std::int64_t y) {
  Long2 result;
  if (normalisedInOnePass(tables(), x, y, result)) [[likely]] {
    return result;
  }
  return normalisedPairInFull(x, y);
}

Long2 fromValue(double value) {
  if (value == 0.0) return Long2::zero;
  std::int64_t shift = shiftOf(value);
  return normalisedPair(static_cast<float>(value / powerOfTen(shift)), shift);
}

struct AlignedTerms {
  float t1;
  float t2;
  std::int64_t exponent;
};

// Both terms scaled to the larger exponent; a term far smaller than the other is lost later in the float sum.
[[gnu::noinline]] AlignedTerms alignInFull(const Long2& a, const Long2& b) {
  std::int64_t m = a.y > b.y ? a.y : b.y;
  float t1 = static_cast<float>(powerOfTen(wrappingSub(a.y, m)) * static_cast<double>(a.x));
  float t2 = static_cast<float>(powerOfTen(wrappingSub(b.y, m)) * static_cast<double>(b.x));
  return {t1, t2, m};
}

[[gnu::always_inline]] inline AlignedTerms align(const Long2& a, const Long2& b) {
  std::int64_t m = a.y > b.y ? a.y : b.y;
  std::int64_t da = wrappingSub(a.y, m);
  std::int64_t db = wrappingSub(b.y, m);
  if (da < kTableMin || db < kTableMin || da > kTableMax || db > kTableMax) [[unlikely]] {
    return alignInFull(a, b);
  }
  const PowerTables& t = tables();
  float t1 = static_cast<float>(t.powers[tableIndex(da)] * static_cast<double>(a.x));
  float t2 = static_cast<float>(t.powers[tableIndex(db)] * static_cast<double>(b.x));
  return {t1, t2, m};
}

[[gnu::always_inline]] inline Long2 difference(const Long2& a, const Long2& b) {
  AlignedTerms terms = align(a, b);
  return normalisedPair(terms.t1 - terms.t2, terms.exponent);
}

// The mantissa of a - b, or a value of the same sign. With a non-negative exponent, normalising a finite
// difference scales it to about 10^7 and back to no less than itself, so its sign (and zero) survive.
[[gnu::always_inline]] inline float differenceSign(const Long2& a, const Long2& b) {
  AlignedTerms terms = align(a, b);
  float raw = terms.t1 - terms.t2;
  if (terms.exponent >= 0 && std::isfinite(raw)) [[likely]] {
    return raw;
  }
  return normalisedPairInFull(raw, terms.exponent).x;
}

// a + b (or a - b) when the terms align and the result normalises in one pass over the tables, the usual
// case; the steps are align's and arithmeticResult's (normalisedPair's), so the result is theirs. False,
// with nothing computed that the full steps need, otherwise.
template <bool kSubtract>
[[gnu::always_inline]] inline bool sumInOnePass(const Long2& a, const Long2& b, Long2& out) {
  const PowerTables* t = builtTables.load(std::memory_order_acquire);
  if (!t) return false;
  std::int64_t m = a.y > b.y ? a.y : b.y;
  std::int64_t da = wrappingSub(a.y, m);
  std::int64_t db = wrappingSub(b.y, m);
  if (da < kTableMin || db < kTableMin || da > kTableMax || db > kTableMax) return false;
  float t1 = static_cast<float>(t->powers[tableIndex(da)] * static_cast<double>(a.x));
  float t2 = static_cast<float>(t->powers[tableIndex(db)] * static_cast<double>(b.x));
  return normalisedInOnePass(*t, kSubtract ? t1 - t2 : t1 + t2, m, out);
}

[[gnu::noinline]] Long2 sumInFull(const Long2& a, const Long2& b) {
  AlignedTerms terms = align(a, b);
  return arithmeticResult(terms.t1 + terms.t2, terms.exponent);
}

[[gnu::noinline]] Long2 differenceInFull(const Long2& a, const Long2& b) {
  return difference(a, b);
}

void logDivideByZero() {
  LogUtility::LogError(kDivideByZeroText);
}

// ---- number text in the original's invariant styles, read without allocating ----

bool isNumberWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimNumberWhite(std::string_view text) {
  while (!text.empty() && isNumberWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && isNumberWhite(text.back())) text.remove_suffix(1);
  return text;
}

struct SignedText {
  bool negative;
  std::string_view body;
};

SignedText splitSign(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    return {text.front() == '-', text.substr(1)};
  }
  return {false, text};
}

class NumberTextError : public std::runtime_error {
 public:
  explicit NumberTextError(std::string_view message) : std::runtime_error(std::string(message)) {}
};

// digits[e[sign]digits]; no point, since callers split at it.
bool isPlainFloatBody(std::string_view body) {
  std::size_t i = 0;
  while (i < body.size() && isDigit(body[i])) ++i;
  if (i == 0) return false;
  if (i == body.size()) return true;
  if (body[i] != 'e' && body[i] != 'E') return false;
  ++i;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
  std::size_t exponentStart = i;
  while (i < body.size() && isDigit(body[i])) ++i;
  return i > exponentStart && i == body.size();
}

// A float that the parser found out of range: too large unless its decimal magnitude is negative.
bool overflowsSingle(std::string_view body) {
  std::size_t i = 0;
  while (i < body.size() && body[i] == '0') ++i;
  std::int64_t significantDigits = 0;
  while (i < body.size() && isDigit(body[i])) {
    ++i;
    ++significantDigits;
  }
  std::int64_t exponent = 0;
  if (i < body.size()) {
    ++i;  // the 'e'
    SignedText sign = splitSign(body.substr(i));
    for (char c : sign.body) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
    }
    if (sign.negative) exponent = -exponent;
  }
  return significantDigits - 1 + exponent > 0;
}

// One piece of a float text: whitespace, a sign, digits and an exponent, or the named values.
float parseSingleOrThrow(std::string_view text) {
  text = trimNumberWhite(text);
  if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<float>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
  SignedText sign = splitSign(text);
  if (!isPlainFloatBody(sign.body)) throw NumberTextError(kNotANumberText);
  float value = 0.0f;
  auto [end, error] = std::from_chars(sign.body.data(), sign.body.data() + sign.body.size(), value,
                                      std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    if (overflowsSingle(sign.body)) throw NumberTextError(kSingleOutOfRangeText);
    value = 0.0f;
  } else if (error != std::errc() || end != sign.body.data() + sign.body.size()) {
    throw NumberTextError(kNotANumberText);
  }
  return sign.negative ? -value : value;
}

// The decimal reader of configuration texts: the parts before and after the point are read apart and
// joined; pieces after a second point are ignored. The whole part's sign holds for the fraction too, so
// "-1.5" is -1.5 and "-0.5" keeps its sign (the original added the fraction to the signed whole part).
float decimalTextToFloat(std::string_view text) {
  if (text.empty()) return 0.0f;
  std::size_t point = text.find('.');
  std::string_view wholeText = text.substr(0, point);
  float whole = parseSingleOrThrow(wholeText);
  if (point == std::string_view::npos) return whole;
  std::string_view fraction = text.substr(point + 1);
  fraction = fraction.substr(0, fraction.find('.'));
  float fractionValue = parseSingleOrThrow(fraction);
  float scale = static_cast<float>(powerOfTen(static_cast<std::int64_t>(fraction.size())));
  float part = fractionValue / scale;
  return splitSign(trimNumberWhite(wholeText)).negative ? whole - part : whole + part;
}

// A 64-bit integer text: whitespace, a sign and digits; anything else, or overflow, throws.
std::int64_t parseInt64OrThrow(std::string_view text) {
  text = trimNumberWhite(text);
  SignedText sign = splitSign(text);
  if (sign.body.empty()) throw NumberTextError(kNotANumberText);
  for (char c : sign.body) {
    if (!isDigit(c)) throw NumberTextError(kNotANumberText);
  }
  // Accumulate toward the negative side, which holds the full range.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (char c : sign.body) {
    int digit = c - '0';
    if (value < (kMin + digit) / 10) throw NumberTextError(kInt64OutOfRangeText);
    value = value * 10 - digit;
  }
  if (!sign.negative) {
    if (value == kMin) throw NumberTextError(kInt64OutOfRangeText);
    value = -value;
  }
  return value;
}

struct TextPieces {
  std::string_view mantissa;
  std::optional<std::string_view> exponent;
};

TextPieces splitAtCommas(std::string_view text) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return {text, std::nullopt};
  std::string_view rest = text.substr(comma + 1);
  return {text.substr(0, comma), rest.substr(0, rest.find(','))};
}

// Float text for the amount's written form: shortest round-trip digits, fixed notation for decimal
// exponents in [-5, 15), otherwise "1.5E+20".
std::string singleText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::array<char, 48> scientific{};
  auto result = std::to_chars(scientific.data(), scientific.data() + scientific.size(), value,
                              std::chars_format::scientific);
  std::string_view sci(scientific.data(), static_cast<std::size_t>(result.ptr - scientific.data()));
  std::size_t e = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  if (exponent >= -5 && exponent < 15) {
    std::array<char, 48> fixed{};
    auto fixedResult =
        std::to_chars(fixed.data(), fixed.data() + fixed.size(), value, std::chars_format::fixed);
    return std::string(fixed.data(), fixedResult.ptr);
  }
  std::string text(sci.substr(0, e));
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  std::array<char, 8> digits{};
  auto digitsEnd = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
  text.append(digits.data(), digitsEnd);
  return text;
}

}  // namespace

// ---- construction ----

Long2::Long2(int _x) : Long2(fromValue(static_cast<double>(_x))) {}
Long2::Long2(std::int64_t _x) : Long2(fromValue(static_cast<double>(_x))) {}
Long2::Long2(float _x) : Long2(fromValue(static_cast<double>(_x))) {}
Long2::Long2(double _x) : Long2(fromValue(_x)) {}

Long2::Long2(int _x, int _y) : Long2(static_cast<float>(_x), static_cast<std::int64_t>(_y)) {}
Long2::Long2(std::int64_t _x, std::int64_t _y) : Long2(static_cast<float>(_x), _y) {}
Long2::Long2(float _x, std::int64_t _y) : x(_x), y(_y) {
  Convert(x, y);
}

Long2::Long2(std::string_view str) {
  TextPieces pieces = splitAtCommas(str);
  std::int64_t e = pieces.exponent ? parseInt64OrThrow(*pieces.exponent) : 0;
  float c = 0.0f;
  try {
    c = decimalTextToFloat(pieces.mantissa);
  } catch (const NumberTextError& error) {
    std::string message = "long ";
    message += str;
    message += "溢出";
    message += error.what();
    LogUtility::LogError(message);
    return;
  }
  if (c == 0.0f) return;
  // Only a large mantissa is scaled down: a small one keeps its written exponent ("5,3" stays (5, 3)).
  std::int64_t shift = shiftOf(static_cast<double>(c));
  if (shift >= 0) {
    c = static_cast<float>(static_cast<double>(c) / powerOfTen(shift));
    e = wrappingAdd(e, shift);
  }
  if (e < 0) {
    x = static_cast<float>(powerOfTen(e) * static_cast<double>(c));
    y = 0;
  } else {
    x = c;
    y = e;
  }
}

void Long2::Convert(float& x, std::int64_t& y) {
  normalise(tables(), x, y);
}

Long2 Long2::Convert(Long2 lhs) {
  Convert(lhs.x, lhs.y);
  return lhs;
}

// ---- identity and text ----

bool Long2::Equals(const std::any& obj) const {
  const Long2* other = std::any_cast<Long2>(&obj);
  return other != nullptr && Equals(*other);
}

std::int32_t Long2::GetHashCode() const {
  auto mantissaPart = static_cast<std::uint32_t>(engine::truncToInt32(x));
  auto exponentPart = static_cast<std::uint32_t>(static_cast<std::uint64_t>(y));
  return static_cast<std::int32_t>((mantissaPart * 73856093u) ^ (exponentPart * 19349663u));
}

std::string Long2::ToString() const {
  std::string text = singleText(x);
  text += ',';
  std::array<char, 24> digits{};
  auto end = std::to_chars(digits.data(), digits.data() + digits.size(), y).ptr;
  text.append(digits.data(), end);
  return text;
}

float Long2::operator[](int index) const {
  return index == 0 ? x : static_cast<float>(y);
}

void Long2::Set(int index, const std::any& value) {
  if (index == 0) {
    x = std::any_cast<float>(value);
  } else {
    y = std::any_cast<std::int64_t>(value);
  }
}

// ---- arithmetic ----

Long2 operator+(const Long2& a, const Long2& b) {
  Long2 result;
  if (sumInOnePass<false>(a, b, result)) [[likely]] {
    return result;
  }
  return sumInFull(a, b);
}

// No zero shortcut: an exact zero keeps exponent m - 7, so (x, 10) - (x, 10) is (0, 3).
Long2 operator-(const Long2& a, const Long2& b) {
  Long2 result;
  if (sumInOnePass<true>(a, b, result)) [[likely]] {
    return result;
  }
  return differenceInFull(a, b);
}

Long2 operator-(const Long2& a) {
  return normalisedPair(-a.x, a.y);
}

Long2 operator*(const Long2& a, const Long2& b) {
  return arithmeticResult(a.x * b.x, wrappingAdd(a.y, b.y));
}
Long2 operator*(const Long2& a, int factor) {
  return arithmeticResult(a.x * static_cast<float>(factor), a.y);
}
Long2 operator*(const Long2& a, std::int64_t factor) {
  return arithmeticResult(a.x * static_cast<float>(factor), a.y);
}
Long2 operator*(const Long2& a, float factor) {
  return arithmeticResult(a.x * factor, a.y);
}
Long2 operator*(const Long2& a, double factor) {
  return arithmeticResult(static_cast<float>(static_cast<double>(a.x) * factor), a.y);
}

Long2 operator/(const Long2& a, const Long2& b) {
  if (b.x == 0.0f) {
    logDivideByZero();
    return a;
  }
  return arithmeticResult(a.x / b.x, wrappingSub(a.y, b.y));
}
Long2 operator/(const Long2& a, int divisor) {
  return a / static_cast<float>(divisor);
}
Long2 operator/(const Long2& a, std::int64_t divisor) {
  return a / static_cast<float>(divisor);
}
Long2 operator/(const Long2& a, float divisor) {
  if (divisor == 0.0f) {
    logDivideByZero();
    return a;
  }
  return arithmeticResult(a.x / divisor, a.y);
}
Long2 operator/(const Long2& a, double divisor) {
  if (divisor == 0.0) {
    logDivideByZero();
    return a;
  }
  return arithmeticResult(static_cast<float>(static_cast<double>(a.x) / divisor), a.y);
}

// ---- ordering ----

bool operator<(const Long2& a, const Long2& b) {
  return differenceSign(a, b) < 0.0f;
}
bool operator<=(const Long2& a, const Long2& b) {
  return differenceSign(a, b) <= 0.0f;
}
bool operator>(const Long2& a, const Long2& b) {
  return differenceSign(a, b) > 0.0f;
}
bool operator>=(const Long2& a, const Long2& b) {
  return differenceSign(a, b) >= 0.0f;
}

}  // namespace Foundation
