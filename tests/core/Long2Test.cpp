/*
 * Fixes the behaviour of Long2, an amount held as a float mantissa x and a 64-bit exponent y with
 * the value x * 10^y, through tables of expected parts. Numeric constructors, Convert and
 * arithmetic bring results to normal form: either plain with exponent 0, or a mantissa between
 * about 10^6.5 and 10^7.5 with a larger exponent. FromParts and text can hold other forms, which
 * the tests use to show whether an operation normalises. The closing sweep compares construction
 * and conversion with a reference computed from logarithms.
 */
#include "core/Long2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LogUtility.h"
#include "engine/core/Log.h"

namespace Foundation {
// Failure messages show both parts.
void PrintTo(const Long2& value, std::ostream* os) {
  *os << "(" << value.x << ", " << value.y << ")";
}
}  // namespace Foundation

namespace {

using Foundation::Long2;
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();

// Stores the pair untouched, so a test can start from an amount that is not in normal form, such
// as (5, 3).
Long2 parts(float x, std::int64_t y) {
  return Long2::FromParts(x, y);
}

// Bit-exact parts: the amounts are saved and compared part by part.
::testing::AssertionResult hasParts(const Long2& value, float x, std::int64_t y) {
  // Float == accepts -0 as 0 and never matches NaN, so NaN results are tested with std::isnan
  // instead.
  if (value.x == x && value.y == y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << value.x << ", " << value.y << "), want (" << x << ", " << y << ")";
}

class Long2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    Foundation::LogUtility::ResetForTests();
  }
  void TearDown() override { engine::Log::resetForTests(); }

  static bool loggedError(const std::string& text) {
    // The level tag and the text must occur in the same entry; finding them in two separate
    // entries does not count.
    for (const auto& entry : engine::Log::recorded()) {
      if (entry.text.find("[ERROR]") != std::string::npos && entry.text.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }
  static size_t logCount() { return engine::Log::recorded().size(); }
};

struct PartsCase {
  const char* name;
  Long2 value;
  float x;
  std::int64_t y;
};

// Uses a non-fatal check, so one wrong row does not hide the rows after it. The values are
// computed while the table is being built, before this function runs.
void expectAll(const std::vector<PartsCase>& cases) {
  for (const auto& c : cases) EXPECT_TRUE(hasParts(c.value, c.x, c.y)) << c.name;
}

// The shift is log10 of the magnitude minus 7, rounded. 12345678 gives 0.09 and stays plain.
// 123456789 gives 1.09, so it is divided by 10 and 12345678.9 becomes the float 12345679 at
// exponent 1. The boundary 10^7.5 is about 31622776.6, which is why 31622776 and 31622777 part
// ways.
TEST_F(Long2Test, NumericConstructorsNormalise) {
  expectAll({
      {"int zero", Long2(0), 0.0f, 0},
      {"small int", Long2(5), 5.0f, 0},
      {"eight digits stay plain", Long2(12345678), 12345678.0f, 0},
      {"nine digits round in float", Long2(123456789), 12345679.0f, 1},
      {"just below the boundary", Long2(31622776), 31622776.0f, 0},
      {"just above the boundary", Long2(31622777), 3162277.75f, 1},
      {"negative int", Long2(-5), -5.0f, 0},
      {"negative large int", Long2(-123456789), -12345679.0f, 1},
      {"int64 beyond int", Long2(std::int64_t{1'000'000'000'000}), 10000000.0f, 5},
      {"int64 zero", Long2(std::int64_t{0}), 0.0f, 0},
      {"float fraction", Long2(0.5f), 0.5f, 0},
      {"float zero", Long2(0.0f), 0.0f, 0},
      {"double far beyond int64", Long2(1.5e20), 15000000.0f, 13},
      {"double fraction", Long2(0.001), 0.001f, 0},
      {"negative double", Long2(-4e7), -4000000.0f, 1},
  });
}

// (5, 3) is first scaled to (5000000, -3), and the negative exponent is then made plain, giving
// 5000. A zero mantissa has the fixed shift -7: exponent 10 leaves 3, while exponent 3 would leave
// -4 and is set to 0.
TEST_F(Long2Test, PairConstructorsNormalise) {
  expectAll({
      {"zero mantissa keeps exponent minus seven", Long2(0.0f, 10), 0.0f, 3},
      {"zero mantissa with small exponent", Long2(0, 3), 0.0f, 0},
      {"small amount becomes plain", Long2(5, 3), 5000.0f, 0},
      {"large amount keeps seven digits", Long2(1, 10), 10000000.0f, 3},
      {"negative exponent", Long2(std::int64_t{2}, std::int64_t{-1}), 0.2f, 0},
      {"float mantissa", Long2(1.5f, std::int64_t{8}), 15000000.0f, 1},
      {"already normal", Long2(12345678.0f, 4), 12345678.0f, 4},
      {"mantissa above the boundary", Long2(50000000, 2), 5000000.0f, 3},
  });
}

TEST_F(Long2Test, StaticValuesAndConvert) {
  EXPECT_TRUE(hasParts(Long2::zero, 0.0f, 0));
  EXPECT_TRUE(hasParts(Long2::one, 1.0f, 0));
  EXPECT_TRUE(hasParts(Long2::one, Long2(1).x, Long2(1).y));

  float x = 5.0f;
  std::int64_t y = 3;
  Long2::Convert(x, y);
  EXPECT_EQ(x, 5000.0f);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(hasParts(Long2::Convert(parts(0.0f, 10)), 0.0f, 3));
  // A copy is not normalised again.
  Long2 raw = parts(5.0f, 3);
  Long2 copy(raw);
  EXPECT_TRUE(hasParts(copy, 5.0f, 3));
}

// Text does not follow the pair constructors: "5,3" stays (5, 3), where Long2(5, 3) becomes 5000.
// Only a mantissa above the boundary is scaled, so "50000000,2" becomes (5000000, 3), and a
// negative exponent is made plain, so "5,-2" becomes 0.05.
TEST_F(Long2Test, ReadsText) {
  expectAll({
      {"small mantissa keeps its exponent", Long2("5,3"), 5.0f, 3},
      {"fraction with exponent", Long2("1.5,8"), 1.5f, 8},
      {"plain fraction", Long2("12.5"), 12.5f, 0},
      {"zero", Long2("0"), 0.0f, 0},
      {"zero with exponent", Long2("0,12"), 0.0f, 0},
      {"empty text", Long2(""), 0.0f, 0},
      {"empty mantissa with exponent", Long2(",4"), 0.0f, 0},
      {"large mantissa is scaled", Long2("123456789"), 12345679.0f, 1},
      {"large mantissa with exponent", Long2("50000000,2"), 5000000.0f, 3},
      {"eight digits stay", Long2("12345678,2"), 12345678.0f, 2},
      {"negative exponent becomes plain", Long2("5,-2"), 0.05f, 0},
      {"pieces after the second comma ignored", Long2("1,2,3"), 1.0f, 2},
      {"two-digit fraction", Long2("2.05"), 2.05f, 0},
      {"trailing zero in fraction", Long2("10.10"), 10.1f, 0},
      {"small fraction", Long2("0.001"), 0.001f, 0},
      {"part after a second point ignored", Long2("1.2.3"), 1.2f, 0},
      {"blanks around the numbers", Long2(" 7 , 3 "), 7.0f, 3},
      {"signed mantissa", Long2("-5,3"), -5.0f, 3},
      {"signed fraction", Long2("-1.5"), -1.5f, 0},
      {"signed fraction below one keeps its sign", Long2("-0.5,3"), -0.5f, 3},
      {"blanks before a signed fraction", Long2(" -2.25,1"), -2.25f, 1},
      {"signed large mantissa is scaled", Long2("-123456789.5"), -12345679.0f, 1},
      {"signed exponent", Long2("5,+3"), 5.0f, 3},
      {"exponent notation in the mantissa", Long2("1e3"), 1000.0f, 0},
      {"largest exponent", Long2("5,9223372036854775807"), 5.0f, kMaxInt64},
      {"from std::string", Long2(std::string("5,3")), 5.0f, 3},
  });
  // All the texts above count as readable, the empty one and those with ignored trailing pieces
  // included, so none may log.
  EXPECT_EQ(logCount(), 0u);
}

// A mantissa that cannot be read does not throw: the amount becomes zero and an error is logged.
// The cases separate malformed text from a number too large for a float, since each has its own
// reason.
TEST_F(Long2Test, UnreadableMantissaGivesZeroAndLogs) {
  struct Case {
    const char* text;
    const char* reason;
  };
  for (const auto& c : std::vector<Case>{
           {"abc", "Input string was not in a correct format."},
           {"abc,5", "Input string was not in a correct format."},
           {".5", "Input string was not in a correct format."},
           {"1.", "Input string was not in a correct format."},
           {"1.x", "Input string was not in a correct format."},
           {"0x10", "Input string was not in a correct format."},
           {"inf", "Input string was not in a correct format."},
           {"--1", "Input string was not in a correct format."},
           {"1 2", "Input string was not in a correct format."},
           {"1e", "Input string was not in a correct format."},
           {"1e50", "Value was either too large or too small for a Single."},
       }) {
    // Ensures that the entry found below was written for this text and not for an earlier one.
    engine::Log::clearRecorded();
    Long2 value(c.text);
    EXPECT_TRUE(hasParts(value, 0.0f, 0)) << c.text;
    // The message quotes the whole input, exponent included, as "abc,5" shows.
    EXPECT_TRUE(loggedError(std::string("long ") + c.text + "溢出" + c.reason)) << c.text;
  }
}

TEST_F(Long2Test, NamedAndTinyMantissas) {
  EXPECT_TRUE(hasParts(Long2("1e-50"), 0.0f, 0));  // underflow reads as zero, like the original
  EXPECT_TRUE(std::isnan(Long2("NaN").x));
  EXPECT_EQ(logCount(), 0u);
}

TEST_F(Long2Test, BadExponentReachesCaller) {
  // Unlike a bad mantissa, a bad exponent throws, and this covers empty, fractional and
  // overflowing ones. "abc,x" has both faults and must still throw, so the exponent's failure wins
  // over the zero with a log entry.
  for (const char* text : {"5,x", "5,", "5,1.5", "5,99999999999999999999", "abc,x", "5,-"}) {
    EXPECT_THROW(Long2{text}, std::runtime_error) << text;
  }
}

// The text holds the parts as they stand, without normalising, and writes the exponent even when
// it is 0. This keeps (5, 3) as "5,3", which reads back to the same parts.
TEST_F(Long2Test, WritesText) {
  struct Case {
    Long2 value;
    const char* text;
  };
  for (const auto& c : std::vector<Case>{
           {parts(1234.5f, 0), "1234.5,0"},
           {parts(5.0f, 3), "5,3"},
           {Long2::zero, "0,0"},
           {parts(-0.5f, 0), "-0.5,0"},
           {parts(12345679.0f, 1), "12345679,1"},
           {parts(0.0f, 3), "0,3"},
           {parts(1.0f, -3), "1,-3"},
           {parts(1e20f, 2), "1E+20,2"},
           {parts(1e-6f, 0), "1E-06,0"},
           {parts(std::numeric_limits<float>::quiet_NaN(), 0), "NaN,0"},
           {parts(5.0f, kMaxInt64), "5,9223372036854775807"},
       }) {
    EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_EQ(static_cast<std::string>(c.value), c.text);
  }
  EXPECT_EQ(Long2("5,3").ToString(), "5,3");
}

// Operands are aligned to the larger exponent before the mantissas are combined. Adding 1 to
// (10000000, 5) adds 0.00001, far below the float spacing of 1 at that size, so the sum does not
// change. A sum that cancels gives (0, 0), but a zero difference at exponent 10 keeps 3.
TEST_F(Long2Test, AddsAndSubtracts) {
  expectAll({
      {"adding zero normalises", Long2("5,3") + Long2::zero, 5000.0f, 0},
      {"small term lost in the float sum", parts(10000000.0f, 5) + Long2(1), 10000000.0f, 5},
      {"plain sum", Long2(100) + Long2(23), 123.0f, 0},
      {"sum crosses the boundary", Long2(20000000) + Long2(20000000), 4000000.0f, 1},
      {"aligned to the larger exponent", Long2(5, 10) + Long2(5, 9), 5500000.0f, 4},
      {"far smaller exponent", parts(5.0f, 1000) + Long2(5), 5000000.0f, 994},
      {"sum to exact zero", Long2(5) + Long2(-5), 0.0f, 0},
      {"difference crosses the boundary back", Long2(4000000.0f, 1) - Long2(20000000), 20000000.0f, 0},
      {"negative difference", Long2(3) - Long2(5), -2.0f, 0},
      {"zero difference at exponent 10", parts(5000000.0f, 10) - parts(5000000.0f, 10), 0.0f, 3},
      {"zero difference of plain values", Long2(7) - Long2(7), 0.0f, 0},
      {"unary minus normalises", -Long2("5,3"), -5000.0f, 0},
      {"unary minus of a large value", -Long2(123456789), -12345679.0f, 1},
      {"unary minus of zero mantissa keeps exponent minus seven", -parts(0.0f, 10), 0.0f, 3},
  });
}

// Mantissas are multiplied or divided and exponents added or subtracted, then the result is
// normalised. 100000000 is held as (10000000, 1); divided by 4 it is (2500000, 1), whose mantissa
// is below 10^6.5, so it shifts back to (25000000, 0).
TEST_F(Long2Test, MultipliesAndDivides) {
  expectAll({
      {"one by half", Long2::one * 0.5, 0.5f, 0},
      {"one by float half", Long2::one * 0.5f, 0.5f, 0},
      {"by int", Long2(10) * 3, 30.0f, 0},
      {"by int64", Long2(10) * std::int64_t{4}, 40.0f, 0},
      {"product stays plain", Long2(3000) * Long2(4000), 12000000.0f, 0},
      {"product crosses the boundary", Long2(5000) * Long2(10000), 5000000.0f, 1},
      {"exponents add", parts(2000000.0f, 3) * parts(5.0f, 2), 10000000.0f, 5},
      {"by zero gives zero", Long2(5, 10) * 0, 0.0f, 0},
      {"negative factor", Long2(10) * -2.5f, -25.0f, 0},
      {"plain quotient", Long2(100) / Long2(4), 25.0f, 0},
      {"quotient in float", Long2(1) / Long2(3), 1.0f / 3.0f, 0},
      {"exponents subtract", parts(5000000.0f, 10) / parts(5000000.0f, 3), 10000000.0f, 0},
      {"by int drops below the boundary", Long2(100000000) / 4, 25000000.0f, 0},
      {"by int64", Long2(90) / std::int64_t{9}, 10.0f, 0},
      {"by double", Long2(3) / 2.0, 1.5f, 0},
      {"by float", Long2(3) / 4.0f, 0.75f, 0},
  });
}

TEST_F(Long2Test, DivisionByZeroKeepsLeftOperandAndLogs) {
  const Long2 left = parts(5.0f, 3);  // not normal: an unchanged result is visible
  std::vector<std::pair<const char*, Long2>> results;
  results.emplace_back("zero", left / Long2::zero);
  results.emplace_back("zero mantissa with exponent", left / parts(0.0f, 3));
  results.emplace_back("int", left / 0);
  results.emplace_back("int64", left / std::int64_t{0});
  results.emplace_back("float", left / 0.0f);
  results.emplace_back("negative float zero", left / -0.0f);
  results.emplace_back("double", left / 0.0);
  for (const auto& [name, result] : results) EXPECT_TRUE(hasParts(result, 5.0f, 3)) << name;
  size_t divideByZeroLogs = 0;
  for (const auto& entry : engine::Log::recorded()) {
    if (entry.text.find("被除数为零") != std::string::npos) ++divideByZeroLogs;
  }
  // Expects exactly one entry per division, so both a silent operator and one that logs twice
  // would fail.
  EXPECT_EQ(divideByZeroLogs, results.size());
}

// Ordering looks at the sign of the aligned difference, not at the parts. "1.5,8" and 150000000,
// held as (15000000, 1), both align to 1.5 at exponent 8 and order as equal, although == tells
// them apart.
TEST_F(Long2Test, OrdersBySignOfDifference) {
  struct Case {
    const char* name;
    Long2 a;
    Long2 b;
    int order;  // sign of a - b
  };
  for (const auto& c : std::vector<Case>{
           {"plain", Long2(3), Long2(5), -1},
           {"negative below positive", Long2(-5), Long2(3), -1},
           {"larger exponent wins", parts(10000000.0f, 5), Long2(31622776), 1},
           {"same value in two forms", Long2("1.5,8"), Long2(150000000), 0},
           {"small term lost", parts(10000000.0f, 5) + Long2(1), parts(10000000.0f, 5), 0},
           {"zero difference against zero", parts(5000000.0f, 10) - parts(5000000.0f, 10), Long2::zero, 0},
           {"text amount against plain", Long2("5,3"), Long2(4999), 1},
           {"negatives", Long2(-123456789), Long2(-5), -1},
       }) {
    // Each operator is held against the one expected sign, so the four cannot drift apart on equal
    // amounts.
    EXPECT_EQ(c.a < c.b, c.order < 0) << c.name;
    EXPECT_EQ(c.a <= c.b, c.order <= 0) << c.name;
    EXPECT_EQ(c.a > c.b, c.order > 0) << c.name;
    EXPECT_EQ(c.a >= c.b, c.order >= 0) << c.name;
  }
}

// Equality compares parts, so one amount in two forms is unequal; only zero mantissas are equal whatever
// their exponents. The hash follows Equals, not ==.
TEST_F(Long2Test, EqualityComparesParts) {
  struct Case {
    const char* name;
    Long2 a;
    Long2 b;
    bool equalOperator;
    bool equalsMethod;
  };
  // The third row is where the two notions differ: Long2(0, 10) is stored as (0, 3), which ==
  // accepts as zero and Equals does not.
  for (const auto& c : std::vector<Case>{
           {"same parts", Long2(5000), Long2(5000), true, true},
           {"same value, other parts", Long2("5,3"), Long2(5000), false, false},
           {"zero mantissas with other exponents", Long2(0.0f, 10), Long2::zero, true, false},
           {"negative zero", -Long2::zero, Long2::zero, true, true},
           {"different exponent", parts(5.0f, 3), parts(5.0f, 4), false, false},
           {"different mantissa", Long2(5), Long2(6), false, false},
       }) {
    EXPECT_EQ(c.a == c.b, c.equalOperator) << c.name;
    EXPECT_EQ(c.a != c.b, !c.equalOperator) << c.name;
    EXPECT_EQ(c.a.Equals(c.b), c.equalsMethod) << c.name;
    EXPECT_EQ(c.a.Equals(std::any(c.b)), c.equalsMethod) << c.name;
  }
  // An empty std::any, or one holding another type, must compare as unequal and not throw.
  EXPECT_FALSE(Long2::zero.Equals(std::any()));
  EXPECT_FALSE(Long2(5).Equals(std::any(5)));
  EXPECT_NE(Long2(0.0f, 10).GetHashCode(), Long2::zero.GetHashCode());
}

// Fixes exact signed 32-bit results, so a change to the mixing shows up here. A NaN mantissa at
// exponent 0 hashes to 0, the same as the zero amount.
TEST_F(Long2Test, HashCode) {
  struct Case {
    Long2 value;
    std::int32_t hash;
  };
  for (const auto& c : std::vector<Case>{
           {Long2::zero, 0},
           {parts(12345679.0f, 1), -745544404},
           {parts(-5.5f, 2), -340542703},
           {parts(0.0f, 3), 58048989},
           {parts(1e20f, 0), 2073627555},  // the mantissa saturates instead of overflowing
           {parts(std::numeric_limits<float>::quiet_NaN(), 0), 0},
       }) {
    EXPECT_EQ(c.value.GetHashCode(), c.hash) << c.value.ToString();
  }
  EXPECT_EQ(std::hash<Long2>{}(parts(0.0f, 3)), 58048989u);
}

// Index 0 reads the mantissa, and both 1 and 5 read the exponent, so an index past the end does
// not fail. Set needs the exact stored type, float for the mantissa and int64 for the exponent,
// because std::any_cast does not convert: an int 5 throws.
TEST_F(Long2Test, Indexer) {
  Long2 value = parts(2.5f, 7);
  EXPECT_EQ(value[0], 2.5f);
  EXPECT_EQ(value[1], 7.0f);
  EXPECT_EQ(value[5], 7.0f);
  value.Set(0, std::any(4.5f));
  value.Set(1, std::any(std::int64_t{9}));
  EXPECT_TRUE(hasParts(value, 4.5f, 9));
  EXPECT_THROW(value.Set(0, std::any(5)), std::bad_any_cast);
  EXPECT_THROW(value.Set(1, std::any(5.0f)), std::bad_any_cast);
}

// Exponents near the 64-bit limit wrap as the original's unchecked arithmetic does (never a trap), and
// float overflow in the mantissa is not checked.
TEST_F(Long2Test, HugeExponentsAndOverflowDoNotTrap) {
  // The product 10^14 needs shift 7, but the exponent sum has already wrapped to the smallest
  // int64. It is still hugely negative after the shift, and making it plain multiplies by 0, which
  // leaves (0, 0).
  EXPECT_TRUE(hasParts(parts(10000000.0f, kMaxInt64) * parts(10000000.0f, 1), 0.0f, 0));
  EXPECT_TRUE(hasParts(parts(5.0f, std::numeric_limits<std::int64_t>::min()) + Long2(5), 5.0f, 0));
  // Scaling 50000000 by shift 1 pushes the exponent past the limit, so it wraps negative and the
  // amount ends as zero.
  EXPECT_TRUE(hasParts(Long2("50000000,9223372036854775807"), 0.0f, 0));
  EXPECT_TRUE(parts(5.0f, kMaxInt64) > Long2(5));

  // 3 * 10^45 is beyond the float range, so the mantissa is already infinite before it is
  // normalised.
  Long2 overflowed = Long2(30000000) * 1e38f;
  EXPECT_FALSE(std::isfinite(overflowed.x));
  Long2 infinite(std::numeric_limits<double>::infinity());
  EXPECT_FALSE(std::isfinite(infinite.x));
  EXPECT_FALSE(std::isfinite((Long2(5) / std::numeric_limits<float>::denorm_min()).x));
}

}  // namespace

namespace {

// The normal form written plainly from its definition, as an oracle for the table-driven shift.
std::int64_t referenceShift(double m) {
  // Zero is handled apart because its logarithm is minus infinity; -7 is the shift that the zero
  // cases in the tests above rely on.
  if (m == 0) return -7;
  return static_cast<std::int64_t>(std::nearbyint(std::log10(std::fabs(m)) - 7.0));
}

// Scales in double, narrows to float, then shifts once more. For 0.5 the first shift is -7, giving
// 5000000 at exponent -7, and the last step turns it back into the plain 0.5.
Long2 referenceFromValue(double v) {
  if (v == 0) return Long2::zero;
  std::int64_t s = referenceShift(v);
  float x = static_cast<float>(v / std::pow(10.0, static_cast<double>(s)));
  std::int64_t y = s;
  // Narrowing to float can carry a value across a boundary, so the shift is worked out again from
  // the float. When it did not cross, this shift is 0 and the division below changes nothing.
  std::int64_t t = referenceShift(x);
  x = static_cast<float>(static_cast<double>(x) / std::pow(10.0, static_cast<double>(t)));
  y += t;
  if (y < 0) {
    x = static_cast<float>(static_cast<double>(x) * std::pow(10.0, static_cast<double>(y)));
    y = 0;
  }
  return Long2::FromParts(x, y);
}

// Floats right at each half-decade boundary, where the shift flips, and a spread in between.
std::vector<float> boundarySweep() {
  std::vector<float> values;
  for (int k = -45; k <= 38; ++k) {
    float boundary = static_cast<float>(std::pow(10.0, k + 0.5));
    float below = boundary;
    float above = boundary;
    // The first step adds the boundary twice and the next three add its neighbours on each side.
    // The upward walk aims at the largest float, so it cannot reach infinity.
    for (int step = 0; step < 4; ++step) {
      values.push_back(below);
      values.push_back(above);
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<float>::max());
    }
    values.push_back(static_cast<float>(std::pow(10.0, k)));
  }
  // A fixed start value and unsigned wrap-around give the same sequence on each run.
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    // The mask clears the sign bit and the lowest exponent bit. The exponent field is then even,
    // so it cannot be 255, the field of infinity and NaN.
    float v = std::bit_cast<float>(state & 0x7f7fffffu);  // finite, non-negative
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

TEST_F(Long2Test, NormalFormMatchesItsDefinitionAcrossMagnitudes) {
  for (float v : boundarySweep()) {
    for (float signedValue : {v, -v}) {
      Long2 expected = referenceFromValue(signedValue);
      Long2 actual(signedValue);
      // Fatal, so the sweep of more than 20,000 values stops at its first mismatch instead of
      // flooding the output.
      ASSERT_TRUE(hasParts(actual, expected.x, expected.y)) << signedValue;
      // Convert is checked apart from the constructor because its expected value uses a single
      // shift, with no second one after narrowing.
      Long2 converted = Long2::Convert(Long2::FromParts(signedValue, 3));
      Long2 expectedConverted = Long2::FromParts(signedValue, 3);
      std::int64_t s = referenceShift(signedValue);
      expectedConverted.x =
          static_cast<float>(static_cast<double>(signedValue) / std::pow(10.0, static_cast<double>(s)));
      expectedConverted.y = 3 + s;
      // For 0.5 at exponent 3 the shift is -7, which leaves 5000000 at exponent -4; multiplying by
      // 10^-4 gives the plain 500.
      if (expectedConverted.y < 0) {
        expectedConverted.x = static_cast<float>(static_cast<double>(expectedConverted.x) *
                                                 std::pow(10.0, static_cast<double>(expectedConverted.y)));
        expectedConverted.y = 0;
      }
      ASSERT_TRUE(hasParts(converted, expectedConverted.x, expectedConverted.y)) << signedValue;
    }
  }
}

}  // namespace
