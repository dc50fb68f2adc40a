// The optimised Long2 arithmetic against the plain implementation it replaced, kept here unchanged as the
// oracle: every result must match it bit for bit (saved amounts and prices depend on it).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/LogUtility.h"
#include "core/Long2.h"
#include "engine/core/Cast.h"
#include "engine/core/Log.h"

namespace {

using Foundation::Long2;

namespace plain {

// Adds through unsigned because signed overflow is undefined, while unsigned arithmetic wraps: the
// largest int64 plus 1 gives the smallest. Exponents near the limits rely on this.
std::int64_t wrappingAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t wrappingSub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// The tables cover exponents -80 to 80, 161 entries, and exponent k sits at index k + 80. A caller
// must check the range before it indexes.
constexpr std::int64_t kTableMin = -80;
constexpr std::int64_t kTableMax = 80;
constexpr std::size_t kTableSize = static_cast<std::size_t>(kTableMax - kTableMin + 1);

struct PowerTables {
  std::array<double, kTableSize> powers{};
  // Entry k holds 10^(k + 7.5), the magnitude at which shift k gives way to k + 1. For k = 0 that
  // is about 31622776.6.
  std::array<double, kTableSize> shiftUpper{};
  PowerTables() {
    for (std::int64_t k = kTableMin; k <= kTableMax; ++k) {
      auto i = static_cast<std::size_t>(k - kTableMin);
      powers[i] = std::pow(10.0, static_cast<double>(k));
      shiftUpper[i] = std::pow(10.0, static_cast<double>(k) + 7.5);
    }
  }
};

const PowerTables& tables() {
  // Built on the first call, so the tables are ready whenever a caller needs them, whatever the
  // order of static initialisation.
  static const PowerTables instance;
  return instance;
}

// Outside the table it makes the same std::pow call that filled the table, so the range changes
// the cost and not the meaning. Far below the range the result becomes 0, far above it infinity.
double powerOfTen(std::int64_t exponent) {
  if (exponent >= kTableMin && exponent <= kTableMax) {
    return tables().powers[static_cast<std::size_t>(exponent - kTableMin)];
  }
  return std::pow(10.0, static_cast<double>(exponent));
}

// The shift is the power of ten that brings a magnitude to between 10^6.5 and 10^7.5. For 5, log10
// is about 0.7, minus 7 is -6.3, so the shift is -6 and the mantissa becomes 5000000. The argument
// must be above zero.
std::int64_t exactShift(double magnitude) {
  return engine::truncToInt64(std::nearbyint(std::log10(magnitude) - 7.0));
}

// Finds the same shift as exactShift without a logarithm, except close to a boundary. It needs a
// positive normal double whose table indexes stay in range, which shiftOf ensures with its limits
// of 1e-60 and 1e60.
std::int64_t shiftFromBoundaries(double magnitude) {
  constexpr double kBoundaryBand = 1e-9;
  int binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
  // 78913 / 2^18 is close to log10(2), so this turns the binary exponent into a rough decimal one.
  // For 5 the binary exponent is 2 and base is -8; k then starts at -7, 5 passes the boundary
  // 10^0.5 but not 10^1.5, and k ends at -6.
  std::int64_t base = ((binaryExponent * 78913) >> 18) - 8;
  const auto& upper = tables().shiftUpper;
  auto index = static_cast<std::size_t>(base - kTableMin);
  std::int64_t k = base + 1 + static_cast<std::int64_t>(magnitude >= upper[index + 1]) +
                   static_cast<std::int64_t>(magnitude >= upper[index + 2]);
  double above = upper[static_cast<std::size_t>(k - kTableMin)];
  double below = upper[static_cast<std::size_t>(k - 1 - kTableMin)];
  // Within a relative 1e-9 of either boundary, rounding in the table and rounding in log10 could
  // disagree about the side, so the logarithm decides there. Dropping this test could change the
  // shift of values beside a boundary.
  if (magnitude * (1.0 + kBoundaryBand) >= above || magnitude <= below * (1.0 + kBoundaryBand)) {
    return exactShift(magnitude);
  }
  return k;
}

std::int64_t shiftOf(double mantissa) {
  // log10(0) is minus infinity, so zero needs a fixed shift. With -7, a zero mantissa at exponent
  // 10 ends at exponent 3.
  if (mantissa == 0.0) return -7;
  double magnitude = std::fabs(mantissa);
  // NaN fails both comparisons and infinity fails the second, so both go to exactShift along with
  // the extreme magnitudes.
  if (magnitude >= 1e-60 && magnitude <= 1e60) return shiftFromBoundaries(magnitude);
  return exactShift(magnitude);
}

// Normalises in place, in two steps. (5, 3) has shift -6 and becomes (5000000, -3); the negative
// exponent is then multiplied back in, which gives (5000, 0). Each step works in double and
// narrows to float, and merging the two steps would drop a rounding and could change the last bit.
void convert(float& x, std::int64_t& y) {
  std::int64_t shift = shiftOf(x);
  if (shift != 0) {
    x = static_cast<float>(static_cast<double>(x) / powerOfTen(shift));
    y = wrappingAdd(y, shift);
  }
  if (y < 0) {
    x = static_cast<float>(static_cast<double>(x) * powerOfTen(y));
    y = 0;
  }
}

Long2 normalisedPair(float x, std::int64_t y) {
  convert(x, y);
  return Long2::FromParts(x, y);
}

// Shifts the raw result of an operation and then passes it through convert, which shifts again if
// the narrowing to float crossed a boundary and makes a negative exponent plain. An exact zero
// loses its exponent here, whereas normalisedPair keeps it less seven.
Long2 arithmeticResult(float raw, std::int64_t baseExponent) {
  if (raw == 0.0f) return Long2::zero;
  std::int64_t shift = shiftOf(raw);
  float x = static_cast<float>(static_cast<double>(raw) / powerOfTen(shift));
  std::int64_t y = wrappingAdd(baseExponent, shift);
  convert(x, y);
  return Long2::FromParts(x, y);
}

// Divides while the value is still a double, so magnitudes beyond float range survive: 1e50 has
// shift 43 and is stored as (10000000, 43).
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

// Brings both mantissas to the larger exponent. (5000000, 4) and (5000000, 3) become 5000000 and
// 500000 at exponent 4. The gap is taken with wrapping: for the largest and smallest int64
// exponents it comes out as 1, so the second mantissa is multiplied by 10 instead of fading to
// zero.
AlignedTerms align(const Long2& a, const Long2& b) {
  std::int64_t m = a.y > b.y ? a.y : b.y;
  float t1 = static_cast<float>(powerOfTen(wrappingSub(a.y, m)) * static_cast<double>(a.x));
  float t2 = static_cast<float>(powerOfTen(wrappingSub(b.y, m)) * static_cast<double>(b.x));
  return {t1, t2, m};
}

Long2 add(const Long2& a, const Long2& b) {
  AlignedTerms terms = align(a, b);
  return arithmeticResult(terms.t1 + terms.t2, terms.exponent);
}

// Goes through normalisedPair, not arithmeticResult, so a zero difference keeps a trace of its
// exponent: two equal amounts at exponent 10 give (0, 3), while a sum that cancels gives (0, 0).
Long2 subtract(const Long2& a, const Long2& b) {
  AlignedTerms terms = align(a, b);
  return normalisedPair(terms.t1 - terms.t2, terms.exponent);
}

// Supplies the sign that the four ordering operators are checked against. At a negative exponent
// the raw difference is not enough, since making it plain may underflow: a raw 1 at exponent -80
// becomes 0 as a float, and the amounts then order as equal.
float differenceSign(const Long2& a, const Long2& b) {
  AlignedTerms terms = align(a, b);
  float raw = terms.t1 - terms.t2;
  if (terms.exponent >= 0 && std::isfinite(raw)) return raw;
  return normalisedPair(raw, terms.exponent).x;
}

Long2 multiply(const Long2& a, const Long2& b) {
  return arithmeticResult(a.x * b.x, wrappingAdd(a.y, b.y));
}
Long2 multiply(const Long2& a, float factor) {
  return arithmeticResult(a.x * factor, a.y);
}
// The product is formed in double and narrowed once. Narrowing the factor first, as the float
// overload's signature does, could give a different last bit.
Long2 multiply(const Long2& a, double factor) {
  return arithmeticResult(static_cast<float>(static_cast<double>(a.x) * factor), a.y);
}

Long2 divide(const Long2& a, const Long2& b) {
  // A zero divisor returns the left operand exactly as it stands, not normalised. The test looks
  // at the mantissa alone, so (0, 3) and negative zero count as zero too.
  if (b.x == 0.0f) return a;
  return arithmeticResult(a.x / b.x, wrappingSub(a.y, b.y));
}
Long2 divide(const Long2& a, float divisor) {
  if (divisor == 0.0f) return a;
  return arithmeticResult(a.x / divisor, a.y);
}
Long2 divide(const Long2& a, double divisor) {
  if (divisor == 0.0) return a;
  return arithmeticResult(static_cast<float>(static_cast<double>(a.x) / divisor), a.y);
}

// The text form "[-]whole[.fraction][,exponent]" read step by step. The sign holds for the whole mantissa,
// fraction included; a small mantissa keeps its written exponent, a negative exponent makes it plain.
Long2 fromText(const std::string& text) {
  std::size_t comma = text.find(',');
  std::string mantissa = text.substr(0, comma);
  std::int64_t exponent = comma == std::string::npos ? 0 : std::stoll(text.substr(comma + 1));
  std::size_t point = mantissa.find('.');
  // Expects well-formed text: std::stof throws when there is no number to read, so malformed input
  // has no place in comparisons against this function.
  float whole = std::stof(mantissa.substr(0, point));
  float value = whole;
  if (point != std::string::npos) {
    std::string fraction = mantissa.substr(point + 1);
    // The fraction digits are read as a whole number and divided by 10 to their count, so "05"
    // gives 5 / 100 = 0.05 and leading zeros keep their weight.
    float part =
        std::stof(fraction) / static_cast<float>(powerOfTen(static_cast<std::int64_t>(fraction.size())));
    // The sign is taken from the first character because the whole part cannot show it: "-0.5" has
    // the whole part -0, which is not less than zero.
    value = mantissa.front() == '-' ? whole - part : whole + part;
  }
  if (value == 0.0f) return Long2::zero;
  std::int64_t shift = shiftOf(value);
  // Only a mantissa that is too large is rescaled. "50000000,2" has shift 1 and becomes (5000000,
  // 3), while "5,3" has shift -6 and stays (5, 3).
  if (shift >= 0) {
    value = static_cast<float>(static_cast<double>(value) / powerOfTen(shift));
    exponent = wrappingAdd(exponent, shift);
  }
  if (exponent < 0)
    return Long2::FromParts(static_cast<float>(powerOfTen(exponent) * static_cast<double>(value)), 0);
  return Long2::FromParts(value, exponent);
}

}  // namespace plain

// A small fixed-seed generator of our own, so the inputs are the same on every run and platform.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  // Each draw advances the shared state, so adding or removing one draw changes the inputs that
  // follow it.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Both ends are included. It needs lo <= hi and a span that fits in int64, because the span is
  // computed in signed arithmetic before the modulo.
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and
  // stays below 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();

// Floats where the shift flips (half-decade boundaries, a few steps either side), at the edges of every
// binary exponent, and the special values.
std::vector<float> edgeMantissas() {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               5.0f,
                               31622776.0f,
                               31622778.0f,
                               3162277.75f,
                               10000000.0f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  // The first of the three steps adds the boundary itself twice, and the next two add its
  // neighbours on each side. At the ends of the range the walk settles at zero or infinity.
  for (int k = -46; k <= 39; ++k) {
    float boundary = static_cast<float>(std::pow(10.0, k + 0.5));
    float below = boundary;
    float above = boundary;
    for (int step = 0; step < 3; ++step) {
      values.push_back(below);
      values.push_back(above);
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<float>::infinity());
    }
  }
  // Samples every seventh exponent field from 0 to 252, with the fraction bits all clear and then
  // all set. Field 255 is left out because it encodes infinity and NaN.
  for (std::uint32_t field = 0; field < 255; field += 7) {
    values.push_back(std::bit_cast<float>(field << 23));
    values.push_back(std::bit_cast<float>((field << 23) | 0x7fffffu));
  }
  // The count is fixed before the loop because the loop appends to the same vector; testing
  // against size() would never end.
  std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

std::vector<Long2> edgeAmounts() {
  std::vector<Long2> amounts;
  const std::int64_t exponents[] = {0, 1, 3, 7, 8, 30, 79, 80, 81, -1, -7, -80, -81, kMaxInt64, kMinInt64};
  std::vector<float> mantissas = edgeMantissas();
  for (std::size_t i = 0; i < mantissas.size(); ++i) {
    // Even positions stay at exponent 0 and odd ones walk through the list, so position 3 takes
    // exponents[1], which is 1. Giving every mantissa all 15 exponents would multiply the number
    // of pairs by 225.
    std::int64_t exponent = i % 2 == 0 ? 0 : exponents[(i / 2) % std::size(exponents)];
    amounts.push_back(Long2::FromParts(mantissas[i], exponent));
  }
  return amounts;
}

// Amounts as the game holds them: small plain values and normalised large ones, mostly close in size.
Long2 randomAmount(SplitMix& random) {
  double sign = random.next() % 5 == 0 ? -1.0 : 1.0;
  // The first case runs past the boundary near 31.6 million, so some values need a shift. The
  // third builds mantissas between 10^6.5 and 10^7.5, already in normal form. The last
  // reinterprets raw bits, which can yield NaN, infinity or a subnormal, and takes its sign from
  // those bits.
  switch (random.next() % 4) {
    case 0:
      return Long2(sign * static_cast<double>(random.between(0, 40'000'000)));
    case 1:
      return Long2(sign * std::pow(10.0, random.unit() * 7.5));
    case 2:
      return Long2::FromParts(static_cast<float>(sign * std::pow(10.0, 6.5 + random.unit())),
                              random.between(1, 60));
    default:
      return Long2::FromParts(std::bit_cast<float>(static_cast<std::uint32_t>(random.next())),
                              random.between(-100, 100));
  }
}

// Amount texts as tables and saves write them, with a sign now and then: digits, an optional fraction of
// up to seven digits and an optional exponent.
std::string randomAmountText(SplitMix& random) {
  std::string text = random.next() % 3 == 0 ? "-" : "";
  text += std::to_string(random.between(0, 1) == 0 ? random.between(0, 9) : random.between(0, 999'999'999));
  if (random.next() % 2 == 0) {
    std::string fraction = std::to_string(random.between(0, 9'999'999));
    text += "." + fraction.substr(0, static_cast<std::size_t>(random.between(1, 7)));
  }
  if (random.next() % 2 == 0) text += "," + std::to_string(random.between(-12, 40));
  return text;
}

// Bit for bit, except that any NaN matches any NaN: which operand's NaN a float sum carries depends on the
// order the compiler picks for the commutative operation, not on the code.
::testing::AssertionResult sameParts(const Long2& actual, const Long2& expected) {
  // Comparing bits tells -0 from 0, which == would accept as equal.
  bool sameMantissa = std::bit_cast<std::uint32_t>(actual.x) == std::bit_cast<std::uint32_t>(expected.x) ||
                      (std::isnan(actual.x) && std::isnan(expected.x));
  if (sameMantissa && actual.y == expected.y) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << actual.x << ", " << actual.y << "), want (" << expected.x << ", " << expected.y << ")";
}

// std::to_string prints six decimals, so a mantissa such as 1e-20 would read as 0.000000; the bits
// in brackets identify it exactly.
std::string describe(const Long2& a, const Long2& b) {
  return "a = (" + std::to_string(a.x) + " [" + std::to_string(std::bit_cast<std::uint32_t>(a.x)) + "], " +
         std::to_string(a.y) + "), b = (" + std::to_string(b.x) + " [" +
         std::to_string(std::bit_cast<std::uint32_t>(b.x)) + "], " + std::to_string(b.y) + ")";
}

class Long2DifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    Foundation::LogUtility::ResetForTests();
  }
  void TearDown() override { engine::Log::resetForTests(); }

  // Every binary operator on one pair; stops at the first mismatch so a fault shows one clear case.
  static void checkPair(const Long2& a, const Long2& b) {
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop their own loops as well.
    ASSERT_TRUE(sameParts(a + b, plain::add(a, b))) << "+ " << describe(a, b);
    ASSERT_TRUE(sameParts(a - b, plain::subtract(a, b))) << "- " << describe(a, b);
    ASSERT_TRUE(sameParts(a * b, plain::multiply(a, b))) << "* " << describe(a, b);
    ASSERT_TRUE(sameParts(a / b, plain::divide(a, b))) << "/ " << describe(a, b);
    // When the sign is NaN, all four comparisons below must be false. That is why each operator is
    // checked directly and not as the negation of another.
    float sign = plain::differenceSign(a, b);
    ASSERT_EQ(a < b, sign < 0.0f) << "< " << describe(a, b);
    ASSERT_EQ(a <= b, sign <= 0.0f) << "<= " << describe(a, b);
    ASSERT_EQ(a > b, sign > 0.0f) << "> " << describe(a, b);
    ASSERT_EQ(a >= b, sign >= 0.0f) << ">= " << describe(a, b);
  }

  // The scalar operators and the one-operand forms, with b's mantissa as the scalar.
  static void checkScalars(const Long2& a, const Long2& b) {
    float f = b.x;
    // The small factor makes the scalar a double that generally has no exact float equal, so an
    // operator that narrowed it too early would show up.
    double d = static_cast<double>(b.x) * 1.0000001;
    auto i = static_cast<int>(engine::truncToInt32(b.x));
    auto l = engine::truncToInt64(b.x);
    ASSERT_TRUE(sameParts(a * f, plain::multiply(a, f))) << "*f " << describe(a, b);
    ASSERT_TRUE(sameParts(a * d, plain::multiply(a, d))) << "*d " << describe(a, b);
    ASSERT_TRUE(sameParts(a * i, plain::multiply(a, static_cast<float>(i)))) << "*i " << describe(a, b);
    ASSERT_TRUE(sameParts(a * l, plain::multiply(a, static_cast<float>(l)))) << "*l " << describe(a, b);
    ASSERT_TRUE(sameParts(a / f, plain::divide(a, f))) << "/f " << describe(a, b);
    ASSERT_TRUE(sameParts(a / d, plain::divide(a, d))) << "/d " << describe(a, b);
    ASSERT_TRUE(sameParts(a / i, plain::divide(a, static_cast<float>(i)))) << "/i " << describe(a, b);
    ASSERT_TRUE(sameParts(a / l, plain::divide(a, static_cast<float>(l)))) << "/l " << describe(a, b);
    ASSERT_TRUE(sameParts(-a, plain::normalisedPair(-a.x, a.y))) << "neg " << describe(a, b);
    ASSERT_TRUE(sameParts(Long2::Convert(a), plain::normalisedPair(a.x, a.y)))
        << "convert " << describe(a, b);
    ASSERT_TRUE(sameParts(Long2(a.x, a.y), plain::normalisedPair(a.x, a.y))) << "pair " << describe(a, b);
    ASSERT_TRUE(sameParts(Long2(a.x), plain::fromValue(a.x))) << "float " << describe(a, b);
    ASSERT_TRUE(sameParts(Long2(d), plain::fromValue(d))) << "double " << describe(a, b);
  }
};

TEST_F(Long2DifferentialTest, EdgeAmountsInEveryPairing) {
  std::vector<Long2> amounts = edgeAmounts();
  for (const Long2& a : amounts) {
    // Runs over ordered pairs, because subtraction, division and the comparisons depend on which
    // operand comes first.
    for (const Long2& b : amounts) {
      ASSERT_NO_FATAL_FAILURE(checkPair(a, b));
    }
    ASSERT_NO_FATAL_FAILURE(checkScalars(a, a));
    engine::Log::clearRecorded();  // division by the zero cases logs each time
  }
}

// Sums and differences where a quick path could part from the plain steps: carries over a shift boundary,
// borrows down to nothing, mixed signs, equal exponents, and exponent gaps at and past the tables' reach.
TEST_F(Long2DifferentialTest, SumsAndDifferencesAtCarriesSignsAndExponentGaps) {
  struct Case {
    const char* name;
    Long2 a, b;
  };
  // As an example, (31622776, 5) added to itself gives 63245552, which lies above 10^7.5; shift 1
  // then makes it (6324555, 6).
  const Case cases[] = {
      {"carry over 10^7.5", Long2::FromParts(31622776.0f, 0), Long2::FromParts(1.0f, 0)},
      {"carry in a large exponent", Long2::FromParts(31622776.0f, 5), Long2::FromParts(31622776.0f, 5)},
      {"carry from the smaller term", Long2::FromParts(31622000.0f, 6), Long2::FromParts(9000000.0f, 5)},
      {"borrow to a few units", Long2::FromParts(3162278.0f, 9), Long2::FromParts(3162277.0f, 9)},
      {"equal amounts, exponent 10", Long2::FromParts(5000000.0f, 10), Long2::FromParts(5000000.0f, 10)},
      {"equal small amounts", Long2::FromParts(5.0f, 0), Long2::FromParts(5.0f, 0)},
      {"negative and positive", Long2::FromParts(-5000000.0f, 3), Long2::FromParts(4000000.0f, 3)},
      {"both negative", Long2::FromParts(-3162278.0f, 2), Long2::FromParts(-1.0f, 0)},
      {"negative zero", Long2::FromParts(-0.0f, 4), Long2::FromParts(0.0f, 4)},
      {"gap of one", Long2::FromParts(2200000.0f, 8), Long2::FromParts(30000000.0f, 7)},
      {"gap of 79", Long2::FromParts(4000000.0f, 80), Long2::FromParts(7000000.0f, 1)},
      {"gap of 80, the tables' edge", Long2::FromParts(4000000.0f, 80), Long2::FromParts(7000000.0f, 0)},
      {"gap of 81", Long2::FromParts(4000000.0f, 81), Long2::FromParts(7000000.0f, 0)},
      {"gap of a million", Long2::FromParts(4000000.0f, 1'000'000), Long2::FromParts(-7.0f, 0)},
      {"gap that wraps", Long2::FromParts(1.0f, kMaxInt64), Long2::FromParts(1.0f, kMinInt64)},
      {"negative exponent", Long2::FromParts(123.0f, -3), Long2::FromParts(4000000.0f, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(checkPair(c.a, c.b));
    ASSERT_NO_FATAL_FAILURE(checkPair(c.b, c.a));
    // Moves the second exponent by up to three either way, so one row covers both sides of a
    // limit: the row with a gap of 80 also runs with 79, still in the tables, and 81, past them.
    // The wrapping add is needed because one row already sits at the smallest int64.
    for (std::int64_t nudge = -3; nudge <= 3; ++nudge) {
      const Long2 near = Long2::FromParts(c.b.x, plain::wrappingAdd(c.b.y, nudge));
      ASSERT_NO_FATAL_FAILURE(checkPair(c.a, near));
      ASSERT_NO_FATAL_FAILURE(checkPair(near, c.a));
    }
  }
}

TEST_F(Long2DifferentialTest, RandomAmountsFromFixedSeed) {
  SplitMix random(20240611);
  for (int i = 0; i < 300'000; ++i) {
    Long2 a = randomAmount(random);
    Long2 b = randomAmount(random);
    ASSERT_NO_FATAL_FAILURE(checkPair(a, b));
    ASSERT_NO_FATAL_FAILURE(checkScalars(a, b));
    // Neighbours in size, as a price against a balance.
    Long2 near = Long2::FromParts(std::nextafter(a.x, 0.0f), a.y + static_cast<std::int64_t>(i % 3) - 1);
    // The neighbour's mantissa is one float step nearer zero and its exponent is one lower, equal
    // or one higher in turn, which puts heavy cancellation and carries into the checks.
    ASSERT_NO_FATAL_FAILURE(checkPair(a, near));
    // Divisions by zero log, so the recorded entries would pile up over 300,000 rounds without
    // this.
    if (i % 1000 == 0) engine::Log::clearRecorded();
  }
}

TEST_F(Long2DifferentialTest, TextsReadAsTheSignedWholeMantissa) {
  SplitMix random(20250302);
  for (int i = 0; i < 100'000; ++i) {
    const std::string text = randomAmountText(random);
    ASSERT_TRUE(sameParts(Long2(text), plain::fromText(text))) << text;
  }
  for (const char* text : {"-1.5", "-0.5,3", "-0.25,-1", "-0.0", "-31622776.5", "-0.0000001,7"})
    ASSERT_TRUE(sameParts(Long2(text), plain::fromText(text))) << text;
  // These texts are all well formed, so an entry here would mean that the reader refused one of
  // them.
  EXPECT_TRUE(engine::Log::recorded().empty());
}

// Every float next to a change of shift, in every position an operation puts a raw mantissa.
TEST_F(Long2DifferentialTest, EveryShiftBoundaryFloat) {
  for (std::int64_t k = -52; k <= 32; ++k) {
    float boundary = static_cast<float>(std::pow(10.0, static_cast<double>(k) + 7.5));
    float v = boundary;
    // Steps eight floats down first; the loop below then climbs through sixteen, covering the
    // boundary and its neighbours on both sides.
    for (int step = 0; step < 8; ++step) v = std::nextafter(v, 0.0f);
    for (int step = 0; step < 16; ++step, v = std::nextafter(v, std::numeric_limits<float>::infinity())) {
      for (float m : {v, -v}) {
        // The exponent -k - 7 nearly cancels the shift: a value near 10^(k + 7.5) comes out near
        // 10^0.5, about 3.16, and must end as a plain amount. The largest int64 makes a positive
        // shift wrap.
        for (std::int64_t y : {std::int64_t{0}, std::int64_t{5}, -k - 7, kMaxInt64}) {
          Long2 a = Long2::FromParts(m, y);
          ASSERT_NO_FATAL_FAILURE(checkPair(a, Long2::zero));
          ASSERT_NO_FATAL_FAILURE(checkPair(a, Long2::one));
          ASSERT_NO_FATAL_FAILURE(checkScalars(a, Long2::one));
        }
      }
    }
  }
}

// Mantissas whose scaled quotient is exactly halfway between two floats, where a product with a rounded
// reciprocal falls one unit short and rounds the other way.
TEST_F(Long2DifferentialTest, QuotientsHalfwayBetweenFloats) {
  // The first value is 0.003662109375 with shift -9. Its quotient 3662109.375 lies midway between
  // the floats 3662109.25 and 3662109.5; the tie goes to the even 3662109.5, while a product
  // slightly too low would give 3662109.25.
  const float halfwayCases[] = {0x1.ep-9f, 0x1.6p-8f, 0x1.ep-8f, 0x1.4fbp+5f, 0x1.4ffp+5f, 0x1.503p+5f};
  for (float m : halfwayCases) {
    for (float signedMantissa : {m, -m}) {
      Long2 a = Long2::FromParts(signedMantissa, 0);
      ASSERT_NO_FATAL_FAILURE(checkPair(a, Long2::one));
      ASSERT_NO_FATAL_FAILURE(checkPair(a, Long2::zero));
      ASSERT_NO_FATAL_FAILURE(checkScalars(a, Long2::one));
    }
  }
}

}  // namespace
