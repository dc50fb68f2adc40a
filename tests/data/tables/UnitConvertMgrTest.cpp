/*
 * Checks how large numbers become text, as a short form with a unit suffix and as a plain form
 * with all digits. The suffix belongs to a group of three digits and is looked up in a small table
 * that the fixture writes before the manager loads. The number helpers at the end are static and
 * need no table.
 */
#include <gtest/gtest.h>

#include "data/TableFixture.h"
#include "data/tables/UnitConvertMgr.h"

namespace {

using Foundation::Long2;

class UnitConvertMgrTest : public tablefixture::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // Group 2 is left out on purpose, so the tests can show a number whose group has no suffix.
    Replace(files().unitConvert, {{{"x", 0}, {"y", "u0"}}, {{"x", 1}, {"y", "K"}}, {{"x", 3}, {"y", "B"}}});
    units = Load<UnitConvertMgr>();
  }
  UnitConvertMgr* units = nullptr;
};

TEST_F(UnitConvertMgrTest, ShortFormWithTwoDecimals) {
  struct Case {
    Long2 value;
    std::string expected;
  };
  // Long2 takes a mantissa and a power of ten, so 12345679 with 2 is 1234567900, or 1.23 in group
  // 3. Halves go to the even hundredth: 123.5 becomes 124, and 124.5 becomes 124 as well.
  const std::vector<Case> cases = {
      {Long2(0), "0"},
      {Long2(999), "999u0"},
      {Long2(1234), "1.23K"},
      {Long2(1200), "1.2K"},
      {Long2(1000), "1K"},
      {Long2(1235), "1.24K"},  // halves to even on the single-precision hundredths
      {Long2(1245), "1.24K"},
      {Long2(999999), "1000K"},  // the group is chosen before rounding
      {Long2(-1234), "-1.23K"},
      {Long2(std::int64_t{12345679}, std::int64_t{2}), "1.23B"},
      {Long2(std::int64_t{5}, std::int64_t{6}), "5"},  // group 2 has no row: no suffix
  };
  for (const Case& c : cases) EXPECT_EQ(units->GetFloatValue(c.value, 2), c.expected) << c.value.ToString();
}

TEST_F(UnitConvertMgrTest, PlainFormCutsTheDecimals) {
  struct Case {
    Long2 value;
    std::string expected;
  };
  // Decimals are cut and not rounded, so 1234.99 gives 1234. The value 3 with 20 zeros exceeds 64
  // bits, so the digits can't come from an integer conversion.
  const std::vector<Case> cases = {
      {Long2(0), "0"},
      {Long2(999), "999"},
      {Long2(1234.56), "1234"},
      {Long2(1234.99), "1234"},
      {Long2(std::int64_t{12345679}, std::int64_t{2}), "1234567900"},
      {Long2(std::int64_t{3}, std::int64_t{20}), "300000000000000000000"},
      {Long2(-42), "-42"},
  };
  for (const Case& c : cases) EXPECT_EQ(units->GetIntValue(c.value, 0), c.expected) << c.value.ToString();
}

// A bool chooses between rounding to a whole number, halves to even, and keeping the decimals. An
// int instead limits the characters before the suffix.
TEST_F(UnitConvertMgrTest, OtherShortForms) {
  EXPECT_EQ(units->GetValue(Long2(1500), true), "2K");
  EXPECT_EQ(units->GetValue(Long2(2500), true), "2K");
  EXPECT_EQ(units->GetValue(Long2(1250), false), "1.25K");
  EXPECT_EQ(units->GetValue(Long2(1250), 3), "1.2K");
  EXPECT_EQ(units->GetValue(Long2(12500), 3), "12.5K");  // a cut ending on the point takes one more
  EXPECT_EQ(units->GetValue(Long2(12500), 2), "12K");
  EXPECT_EQ(units->GetValue(Long2(0), 2), "0");
  EXPECT_EQ(units->GetUnit(2), "");
  EXPECT_EQ(units->GetUnit(1), "K");
}

TEST(NumberTextTest, GeneralAndPlainForms) {
  EXPECT_EQ(UnitConvertMgr::NumberText(1.0), "1");
  EXPECT_EQ(UnitConvertMgr::NumberText(1.2), "1.2");
  EXPECT_EQ(UnitConvertMgr::NumberText(0.1 + 0.2), "0.3");
  EXPECT_EQ(UnitConvertMgr::PlainNumberText(1e21), "1000000000000000000000");
  EXPECT_EQ(UnitConvertMgr::PlainNumberText(1.5e-5), "0.000015");
  EXPECT_EQ(UnitConvertMgr::PlainNumberText(-1234.5), "-1234.5");
}

}  // namespace
