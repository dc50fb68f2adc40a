/*
 * Checks engine::Decimal mostly through its text, because toString shows the scale as well as the
 * value. Tables of input and expected text cover parsing and rounding; single expressions cover
 * arithmetic, comparison and overflow. Good literals go through d(), while refused text is given
 * to Decimal::parse directly, which answers with nullopt.
 */
#include <gtest/gtest.h>

#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"

namespace {

using engine::Decimal;

// Dereferences the result unchecked, so pass only text that parses: refused text would be
// undefined behaviour, not a failed expectation.
Decimal d(const char* text) {
  return *Decimal::parse(text);
}

TEST(Decimal, TextKeepsTheScale) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"24.950", "24.950"},  {"  -0.05 ", "-0.05"}, {"+3", "3"},        {"0.000", "0.000"},
                        {"1,000.5", "1000.5"}, {".5", "0.5"},         {"007.10", "7.10"}, {"-12", "-12"}};
  for (const auto& c : cases) EXPECT_EQ(d(c.in).toString(), c.out) << c.in;
  const char* bad[] = {"", "abc", "1e5", "1.2.3", "--1", "1.5$", ",5", "99999999999999999999"};
  for (const char* b : bad) EXPECT_EQ(Decimal::parse(b), std::nullopt) << b;
  EXPECT_EQ(Decimal(5, 3).toString(), "0.005");
  EXPECT_EQ(engine::text::format("{0}", d("4.990")), "4.990");
}

TEST(Decimal, ArithmeticIsExact) {
  EXPECT_EQ((d("19.99") * d("3")).toString(), "59.97");
  EXPECT_EQ((d("1.5") + d("0.25")).toString(), "1.75");
  // The result keeps the longer scale of the two operands, so two decimals minus one leaves 0.00
  // and not 0.
  EXPECT_EQ((d("1.10") - d("1.1")).toString(), "0.00");
  EXPECT_EQ((d("24.95") * d("0.1")).toString(), "2.495");
  EXPECT_EQ((d("0.1") + d("0.2")), d("0.3"));
  EXPECT_EQ(d("1.5"), d("1.50"));
  EXPECT_LT(d("-0.01"), d("0"));
  EXPECT_GT(d("2.001"), d("2.0009"));
  // The left operand is the largest int64. Ten times it has no fraction digits that could be
  // dropped to make room, so it throws.
  EXPECT_THROW(d("9223372036854775807") * d("10"), std::overflow_error);
  // A product past 18 fraction digits drops digits, rounding half to even in one step.
  EXPECT_EQ((d("0.000000001") * d("0.0000000015")).toString(), "0.000000000000000002");
}

TEST(Decimal, RoundsHalfToEven) {
  struct Case {
    const char* in;
    int decimals;
    const char* out;
  };
  // 2.345 is a tie and stays on the even 4, while 2.3451 lies above the tie and goes up. Rounding
  // 1.2 to three decimals adds no zeros.
  const Case cases[] = {{"2.5", 0, "2"},      {"3.5", 0, "4"},      {"-2.5", 0, "-2"},
                        {"2.345", 2, "2.34"}, {"2.355", 2, "2.36"}, {"2.3451", 2, "2.35"},
                        {"1.2", 3, "1.2"},    {"0.0149", 2, "0.01"}};
  for (const auto& c : cases) EXPECT_EQ(d(c.in).round(c.decimals).toString(), c.out) << c.in;
  EXPECT_EQ(Decimal::parse("0.1234567890123456785")->toString(), "0.123456789012345678");
  // The digits after the 5 lift it above a tie, so the last kept digit goes from 8 to 9; the line
  // before is a true tie and keeps the even 8.
  EXPECT_EQ(Decimal::parse("0.12345678901234567850001")->toString(), "0.123456789012345679");
  EXPECT_EQ(Decimal::parse("0." + std::string(60, '0') + "7")->toString(), "0.000000000000000000");
  EXPECT_DOUBLE_EQ(d("24.95").toDouble(), 24.95);
}

}  // namespace
