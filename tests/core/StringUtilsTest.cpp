/*
 * Pins down the text helpers of StringUtils by example: splitting and joining, width conversion,
 * separator styles, SQL quoting, id parsing and display width. The calls are independent and take
 * plain values, so the tests need no fixture. Bad input is answered differently from helper to
 * helper, by an empty string, a zero, an error text or an exception.
 */
#include <gtest/gtest.h>

#include "core/StringUtils.h"

namespace {

using Parts = std::vector<std::string>;

TEST(StringUtils, SplittingAndJoining) {
  // The list forms drop empty pieces and the flag lower-cases the rest, whereas GetString2Array
  // below keeps empty pieces. Its separator argument is a set of characters, and a multi-byte one
  // such as "，" is matched whole.
  EXPECT_EQ(StringUtils::GetString2List("A,,b,C,", ',', true), (Parts{"a", "b", "c"}));
  EXPECT_EQ(StringUtils::GetSubStringList("A;;B", ';'), (Parts{"A", "B"}));
  EXPECT_EQ(StringUtils::GetSubStringList("", ';'), Parts{});
  EXPECT_EQ(StringUtils::GetList2String({"a", "b", "c"}, "|"), "a|b|c");
  EXPECT_EQ(StringUtils::GetList2String({"a", "b"}), "ab");
  EXPECT_EQ(StringUtils::GetString2Array("a,,b"), (Parts{"a", "", "b"}));
  EXPECT_EQ(StringUtils::GetString2Array("a;b|c", ";|"), (Parts{"a", "b", "c"}));
  EXPECT_EQ(StringUtils::GetString2Array("甲，乙", "，"), (Parts{"甲", "乙"}));
  engine::Dictionary<int, int> map{{1, 10}, {2, 20}};
  EXPECT_EQ(StringUtils::GetArrayValueStr(map), "10,20");
  EXPECT_EQ(StringUtils::GetArrayValueStr({}), "");
  EXPECT_EQ(StringUtils::DelLastComma("1,2,3,"), "1,2,3");
  EXPECT_EQ(StringUtils::DelLastComma("123"), "123");
  // Cuts from the last separator to the end, so the text behind it goes too.
  EXPECT_EQ(StringUtils::DelLastChar("a-b-c", "-"), "a-b");
}

TEST(StringUtils, FullAndHalfWidth) {
  // The printable characters shift by 0xFEE0, so "!" (0x21) becomes U+FF01. The space lies outside
  // that rule and maps to U+3000.
  EXPECT_EQ(StringUtils::ToSBC("a 1!~"), "ａ　１！～");
  EXPECT_EQ(StringUtils::ToSBC("中"), "中");
  EXPECT_EQ(StringUtils::ToDBC("ａ　１！～中"), "a 1!~中");
}

TEST(StringUtils, StyleInsertion) {
  // Starts with old text to show that a successful call clears it.
  std::string error = "stale";
  EXPECT_EQ(StringUtils::GetCleanStyle("2024-03-10", "-"), "20240310");
  EXPECT_EQ(StringUtils::GetCleanStyle(std::nullopt, "-"), "");
  EXPECT_EQ(StringUtils::GetNewStyle("20240310", "2024-03-10", "-", error), "2024-03-10");
  EXPECT_EQ(error, "");
  EXPECT_EQ(StringUtils::GetNewStyle("abc", "abc", "-", error), "abc");  // a style without separators
  // The style holds eight characters besides its separators, and seven were given.
  EXPECT_EQ(StringUtils::GetNewStyle("2024031", "2024-03-10", "-", error), "");
  EXPECT_EQ(error, "样式格式的长度与输入的字符长度不符，请重新输入");
  EXPECT_EQ(StringUtils::GetNewStyle(std::nullopt, "2024-03-10", "-", error), "");
  EXPECT_EQ(error, "请输入需要划分格式的字符串");
}

TEST(StringUtils, SqlSafeStringDoublesQuotesAndRefusesControls) {
  EXPECT_EQ(StringUtils::SqlSafeString("O'Brien \"x\"", false), "O''Brien \"\"x\"\"");
  EXPECT_EQ(StringUtils::SqlSafeString("O'Brien \"x\"", true), "OBrien x");
  EXPECT_EQ(StringUtils::SqlSafeString("名字", false), "名字");
  EXPECT_THROW(StringUtils::SqlSafeString(std::string("a\0b", 3), false), std::invalid_argument);
  EXPECT_THROW(StringUtils::SqlSafeString("a\nb", true), std::invalid_argument);
}

TEST(StringUtils, NumberIds) {
  EXPECT_TRUE(StringUtils::IsNumberId("0123"));
  EXPECT_FALSE(StringUtils::IsNumberId(""));
  EXPECT_FALSE(StringUtils::IsNumberId("-1"));
  EXPECT_EQ(StringUtils::StrToId("0123"), 123);
  EXPECT_EQ(StringUtils::StrToId("12a"), 0);
  EXPECT_EQ(StringUtils::StrToId(""), 0);
  // Too large for 32 bits. Zero therefore stands for bad, empty and overflowing text alike.
  EXPECT_EQ(StringUtils::StrToId("99999999999"), 0);
}

TEST(StringUtils, DisplayWidthAndClipping) {
  // The question mark counts as two columns, like a non-ASCII character, and the emoji as four.
  EXPECT_EQ(StringUtils::StrLength("ab?"), 4);
  EXPECT_EQ(StringUtils::StrLength("a中"), 3);
  EXPECT_EQ(StringUtils::StrLength("\xF0\x9F\x98\x80"), 4);
  // The expected values fit a limit that is lowered by one when odd, with an ellipsis added if
  // text was cut. Limit 5 thus cuts where 4 does, after "e", but marks the cut.
  EXPECT_EQ(StringUtils::ClipString("abcdef", 4), "abcde");  // the crossing character included
  EXPECT_EQ(StringUtils::ClipString("abcdef", 5), "abcde…");
  EXPECT_EQ(StringUtils::ClipString("abc", 5), "abc");
  EXPECT_EQ(StringUtils::ClipString("中文字", 4), "中文字");
  EXPECT_EQ(StringUtils::ClipString("中文字", 3), "中文…");
  EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::nullopt));
  EXPECT_TRUE(StringUtils::IsNullOrEmpty(" \u3000"));
  EXPECT_FALSE(StringUtils::IsNullOrEmpty(" x "));
}

}  // namespace
