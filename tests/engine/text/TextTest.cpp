/*
 * Checks the engine::text helpers for formatting, number parsing, Unicode, ASCII case and date
 * patterns. Most tests walk a table of inputs and exact expected results, and many stream the
 * input so that a failing row names itself. The two kinds of failure differ: a bad format or a
 * missing argument throws FormatError, whereas text that is no number parses to nullopt. The enums
 * at the top serve the formatting table, one with a table of names and one without.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/Characters.h"
#include "engine/text/DatePattern.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

namespace {

namespace text = engine::text;

enum class Fruit : int { Apple = 1, Pear = 2 };
// Has no EnumNames specialisation, so formatting falls back to the number: A is written as 0.
enum class Unnamed : int { A = 0 };

}  // namespace

// A specialisation must stand in a namespace that encloses the template, so the unnamed namespace
// is closed here and opened again below. It also has to come before the first use that formats a
// Fruit.
template <>
struct engine::EnumNames<Fruit> {
  // A value without an entry is written as its number: the table below casts 7 to Fruit and
  // expects "7".
  static constexpr std::pair<Fruit, std::string_view> entries[] = {{Fruit::Apple, "Apple"},
                                                                   {Fruit::Pear, "Pear"}};
};

namespace {

// Each row supplies a single argument, so its format can refer to index 0 only.
struct FormatCase {
  const char* fmt;
  text::FormatArg arg;
  const char* expected;
};

TEST(TextFormat, SpecifiersRenderAsTheOriginalRuntime) {
  // Rows that are easy to misread: -0.01 under 0.0 loses its sign because it rounds to zero. Hex
  // shows the width of the argument's type, so -1 gives eight digits as an int and two as an
  // int8_t. The alignment is applied after the specifier: 7 under {0,5:00} becomes 07 and is then
  // padded to five. In {{{0}}} the doubled braces are literal ones around an ordinary item.
  const FormatCase cases[] = {
      {"{0}", 5, "5"},
      {"{0}", int64_t{-9000000000}, "-9000000000"},
      {"{0:00}", 5, "05"},
      {"{0:00}", -5, "-05"},
      {"{0:00}", 123, "123"},
      {"{0:000}", 7, "007"},
      {"{0:0.0}", 2.25, "2.3"},
      {"{0:0.00}", 1.005, "1.01"},  // custom patterns round the 15-digit text
      {"{0:0.00}", 3, "3.00"},
      {"{0:0.0}", -0.01, "0.0"},
      {"{0:#}", 0, ""},
      {"{0:#}", 12, "12"},
      {"{0:#.##}", 1.5, "1.5"},
      {"{0:$0.00}", -5, "-$5.00"},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:F2}", 1.005, "1.00"},  // F rounds the exact binary value: 1.00499999...
      {"{0:F2}", 2.675, "2.67"},
      {"{0:F2}", 0.125, "0.13"},  // an exact tie goes away from zero
      {"{0:F1}", 0.25, "0.3"},
      {"{0:F1}", -0.25, "-0.3"},
      {"{0:F1}", 0.35, "0.3"},
      {"{0:F1}", 2.5f, "2.5"},
      {"{0:F2}", 7, "7.00"},
      {"{0:F0}", 0.5, "1"},
      {"{0:F}", 1.0, "1.00"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N2}", 1234.5, "1,234.50"},
      {"{0:N0}", -1234.5, "-1,235"},
      {"{0:N0}", 999, "999"},
      {"{0:X2}", 255, "FF"},
      {"{0:X2}", 10, "0A"},
      {"{0:X2}", -1, "FFFFFFFF"},
      {"{0:X2}", int8_t{-1}, "FF"},
      {"{0:x}", 255u, "ff"},
      {"{0:D2}", 5, "05"},
      {"{0:D2}", -5, "-05"},
      {"{0:D3}", 1234, "1234"},
      {"{0}", true, "True"},
      {"{0}", false, "False"},
      {"{0}", Fruit::Pear, "Pear"},
      {"{0}", static_cast<Fruit>(7), "7"},
      {"{0:D}", Fruit::Pear, "2"},
      {"{0}", Unnamed::A, "0"},
      {"{0}", "中文", "中文"},
      {"{0}", 'x', "x"},
      {"{0,5}", 42, "   42"},
      {"{0,-5}|", 42, "42   |"},
      {"{0,5:00}", 7, "   07"},
      {"{0,3}", "中", "  中"},  // padding counts UTF-16 units
      {"{{{0}}}", 1, "{1}"},
      {"a}}b{{", 1, "a}b{"},
      {"没有{0}类型", "Foo", "没有Foo类型"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::formatRuntime(c.fmt, {c.arg}), c.expected) << c.fmt;
}

// A float must be rendered with float precision: widening 0.1f to double first would show the
// extra digits of the wider value instead of 0.1.
TEST(TextFormat, DefaultFloatTextIsShortestRoundTrip) {
  struct Case {
    text::FormatArg value;
    const char* expected;
  };
  // Size alone does not decide when a float takes an exponent: 16777216 stays plain with its eight
  // significant digits, while the smaller 1e7 becomes 1E+07. For doubles, 123456789012345 is plain
  // and 1e15 is not; on the small side 0.0001 is plain and 0.00001 is 1E-05. Exponents have at
  // least two digits, and negative zero keeps its sign.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.33333334"},
      {2.9999993f, "2.9999993"},
      {1234567.0f, "1234567"},
      {16777216.0f, "16777216"},
      {1e7f, "1E+07"},
      {std::numeric_limits<float>::max(), "3.4028235E+38"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100.0, "100"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1e100, "1E+100"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {-2.5, "-2.5"},
      {-0.0, "-0"},
      {0.0, "0"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  // The empty specifier asks for the default form, the same as {0} without a colon.
  for (const auto& c : cases) EXPECT_EQ(text::formatValue(c.value, ""), c.expected);
  EXPECT_EQ(text::toString(0.1f), "0.1");
  EXPECT_EQ(text::toString(0.1), "0.1");
  EXPECT_EQ(text::toString(-17), "-17");
  EXPECT_EQ(text::format("{0} {1} {0}", 1, 2.5f), "1 2.5 1");
}

TEST(TextFormat, BadItemsAndMissingArgumentsThrow) {
  // One argument is passed with each of these, so {1} is the first index out of range. The others
  // break the syntax: an item or brace left open, a stray closing brace, an index or alignment
  // that is no number, or a brace inside a specifier.
  const char* bad[] = {"{0", "{1}", "}", "{a}", "{0:00", "{-1}", "{0,}", "{0,x}", "x{", "{0:a{b}"};
  for (const char* f : bad)
    EXPECT_THROW(text::formatRuntime(f, {text::FormatArg(1)}), text::FormatError) << f;
  // D and X take integers only; a double throws and is not rounded to fit.
  EXPECT_THROW(text::format("{0:D2}", 1.5), text::FormatError);
  EXPECT_THROW(text::format("{0:X2}", 1.5), text::FormatError);
  EXPECT_THROW(text::format("{0}"), text::FormatError);
}

TEST(TextParse, IntegersFollowTheIntegerStyle) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  // Whitespace around the number and one leading sign are accepted; separators, a decimal point
  // and a hex prefix are not. The negative limit reaches one further than the positive, so
  // -2147483648 parses and 2147483648 does not. The last row holds decimal digits of another
  // script, which isDecimalDigit accepts for that block but the parser refuses.
  const Case cases[] = {
      {"42", 42},
      {" 42 ", 42},
      {"\t+7\n", 7},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"99999999999999999999", {}},
      {"12a", {}},
      {"", {}},
      {"  ", {}},
      {"1 2", {}},
      {"0x10", {}},
      {"+-1", {}},
      {"1,000", {}},
      {"1.0", {}},
      {"-", {}},
      {"\u0661\u0662", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(text::parseInt32(c.text), c.expected) << c.text;
  EXPECT_EQ(text::parseInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(text::parseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(text::parseInt64("9223372036854775808"), std::nullopt);
}

TEST(TextParse, FloatsFollowTheFloatStyle) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Unlike the integers, a value out of range is no failure: 1e400 becomes infinity and 1e-400
  // becomes 0. Commas may group digits but not lead, and a point needs a digit on at least one
  // side. Infinity is read by its full name, not as inf.
  const Case cases[] = {
      {"1.5", 1.5},        {" 1.5 ", 1.5},   {"-2.5e3", -2500}, {"+3", 3},
      {"1,234.5", 1234.5}, {".5", 0.5},      {"5.", 5},         {"1E-2", 0.01},
      {"1e400", inf},      {"-1e400", -inf}, {"1e-400", 0},     {"Infinity", inf},
      {"-Infinity", -inf}, {"0x1p3", {}},    {"inf", {}},       {"1e", {}},
      {"1.2.3", {}},       {"", {}},         {"abc", {}},       {"1.5x", {}},
      {",5", {}},          {".", {}},        {"1e+", {}},       {"- 1", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(text::parseDouble(c.text), c.expected) << c.text;
  // NaN compares unequal even to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(*text::parseDouble("NaN")));
  EXPECT_EQ(text::parseFloat("0.1"), 0.1f);
  EXPECT_EQ(text::parseFloat("1e39"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(text::parseFloat("3.4028235e38"), std::numeric_limits<float>::max());
  EXPECT_EQ(text::parseFloat("-0"), -0.0f);
  // -0.0f equals 0.0f, so the comparison above would pass without the sign; only signbit shows
  // that it was kept.
  EXPECT_TRUE(std::signbit(*text::parseFloat("-0")));
}

TEST(TextUnicode, Utf16LengthsAndSubstrings) {
  const std::string smile = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
  EXPECT_EQ(text::utf16Length("abc"), 3u);
  EXPECT_EQ(text::utf16Length("中文"), 2u);
  EXPECT_EQ(text::utf16Length("a" + smile + "b"), 4u);
  // An invalid byte counts as one unit, the same as the replacement character it decodes to.
  EXPECT_EQ(text::utf16Length("\xFF"), 1u);

  struct Case {
    size_t start, length;
    std::string expected;
  };
  const std::string s = "a" + smile + "b";
  // In UTF-16 units the a is 0, the smile 1 and 2, and the b 3. A cut through the pair drops the
  // half inside the range: {0, 2} leaves "a" and {2, 2} leaves "b". Starting right at the end, as
  // {4, 0} does, is allowed and gives empty text.
  const Case cases[] = {{0, 2, "a"}, {1, 2, smile}, {2, 2, "b"}, {0, 4, s}, {4, 0, ""}, {0, 1, "a"}};
  for (const auto& c : cases) EXPECT_EQ(text::utf16Substr(s, c.start, c.length), c.expected) << c.start;
  EXPECT_EQ(text::utf16Substr("中文字", 1, 1), "文");
  EXPECT_EQ(text::utf16Substr("中文字", 1), "文字");
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(text::utf16Substr("a\xFF"
                              "b",
                              0, 3),
            "a\xEF\xBF\xBD"
            "b");
  // Ranges are not clamped: 2 + 2 runs past the three units and throws. A start beyond the end
  // throws even for length zero.
  EXPECT_THROW(text::utf16Substr("abc", 2, 2), std::out_of_range);
  EXPECT_THROW(text::utf16Substr("abc", 4, 0), std::out_of_range);
}

TEST(TextUnicode, DecodingReplacesInvalidBytes) {
  EXPECT_EQ(text::codePoints("a中"
                             "\xF0\x9F\x98\x80"),
            U"a中\U0001F600");
  const char* invalid[] = {"\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\x80"};
  for (const char* s : invalid) {
    auto cps = text::codePoints(s);
    // Without this check an empty result would pass the loop below unnoticed. How many replacement
    // characters an input gives is left open; only that there is at least one and nothing else.
    ASSERT_FALSE(cps.empty());
    for (char32_t cp : cps) EXPECT_EQ(cp, text::kReplacementChar);
  }
  EXPECT_EQ(text::toUtf8(text::codePoints("x\xFFy")), "x\xEF\xBF\xBDy");
}

TEST(TextUnicode, DigitsAndWhitespace) {
  const char32_t digits[] = {U'0',   U'9',   0x0660,  0x0669,  0x06F5, 0x0966,
                             0xFF10, 0xFF19, 0x1D7CE, 0x1D7FF, 0x1FBF9};
  // Several of these sit right beside a digit range, to catch bounds that are off by one: / and :
  // enclose 0 to 9, 0x066A follows 0x0669, 0xFF1A follows 0xFF19, and 0x1D7CD comes just before
  // 0x1D7CE.
  const char32_t others[] = {U'a', U'/', U':', 0x00B2, 0x066A, 0x2460, 0x4E00, 0xFF1A, 0x19DA, 0x1D7CD};
  // The cast makes the failure message show the code in hex; a char32_t cannot be streamed as a
  // character here.
  for (char32_t c : digits) EXPECT_TRUE(text::isDecimalDigit(c)) << std::hex << static_cast<uint32_t>(c);
  for (char32_t c : others) EXPECT_FALSE(text::isDecimalDigit(c)) << std::hex << static_cast<uint32_t>(c);

  EXPECT_EQ(text::trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(text::trim("\u3000x\u00A0\u2009"), "x");
  EXPECT_EQ(text::trim("\u200Bx"), "\u200Bx");  // zero-width space is not whitespace
  EXPECT_EQ(text::trim("   "), "");
  EXPECT_EQ(text::trimStart("  x  "), "x  ");
  EXPECT_EQ(text::trimEnd("  x  "), "  x");
}

TEST(TextCompare, AsciiCaseOnly) {
  EXPECT_TRUE(text::equalsIgnoreCaseAscii("Prefabs/UI", "prefabs/ui"));
  EXPECT_FALSE(text::equalsIgnoreCaseAscii("É", "é"));
  EXPECT_FALSE(text::equalsIgnoreCaseAscii("ab", "abc"));
  // Case is folded before comparing: by plain character codes the capital B would sort before the
  // a.
  EXPECT_LT(text::compareIgnoreCaseAscii("apple", "Banana"), 0);
  EXPECT_GT(text::compareIgnoreCaseAscii("b", "A"), 0);
  EXPECT_TRUE(text::startsWithIgnoreCaseAscii("HTTPS://x", "https:"));
  EXPECT_EQ(text::toLowerAscii("AbÉ"), "abÉ");
}

TEST(TextDate, PatternsOfTheLogsAndSaves) {
  using namespace std::chrono;
  sys_time<milliseconds> t = sys_days(2024y / March / 10) + 12h + 5min + 9s + 7ms;
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Case tells the fields apart: MM is the month and mm the minute, HH the 24-hour clock and hh
  // the 12-hour one, where noon is 12 PM. Quoted text and a character after a backslash are copied
  // as they stand; the doubled backslash is a single one in the pattern.
  const Case cases[] = {{"yyyyMMdd", "20240310"},
                        {"yyyy-MM-dd HH:mm:ss,fff", "2024-03-10 12:05:09,007"},
                        {"HH:mm", "12:05"},
                        {"M/d", "3/10"},
                        {"yy", "24"},
                        {"hh tt", "12 PM"},
                        {"'T'HH\\:mm", "T12:05"}};
  for (const auto& c : cases) EXPECT_EQ(text::formatDate(c.pattern, t), c.expected) << c.pattern;
  EXPECT_EQ(text::formatDate("yyyy-MM-dd", sys_days(year(1) / 1 / 1)), "0001-01-01");
  // Eight hours are added by hand, 12:05 to 20:05, and formatDate must print a local time as it
  // is, without shifting it again.
  local_time<milliseconds> local{t.time_since_epoch() + hours(8)};
  EXPECT_EQ(text::formatDate("HH:mm", local), "20:05");
}

}  // namespace
