/*
 * Checks the random helpers by seeding the engine's generator and examining what they then
 * produce. One test compares whole sequences between seeds; the others draw many values and check
 * bounds, alphabets or that a shuffle loses nothing. Each test sets its own seed first, because
 * the generator's state is shared and would otherwise depend on the tests run before.
 */
#include "core/RandomUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace {

// Every helper in one pass, so a seed replays the whole sequence.
std::string DrawAll() {
  // Each draw moves the shared generator on, so the order of these lines is part of the sequence.
  // A helper that drew from another source would make two runs with one seed differ.
  std::string out;
  out += std::to_string(RandomUtils::GetRandom(-5, 5)) + ",";
  out += std::to_string(RandomUtils::GetRandomInt(0, 100)) + ",";
  out += std::to_string(RandomUtils::GetRandomInt()) + ",";
  out += std::to_string(RandomUtils::GetRandomInt(7)) + ",";
  out += std::to_string(RandomUtils::GetRandomDouble()) + ",";
  out += std::to_string(RandomUtils::GetRandomDouble(10, 20)) + ",";
  out += RandomUtils::GetRandomString(8) + ",";
  out += RandomUtils::GetRandomCode("a,b,c", 6) + ",";
  out += RandomUtils::GenerateCheckCodeNum(4) + ",";
  out += RandomUtils::GetCheckCode(4) + ",";
  std::vector<int> cards(10);
  std::iota(cards.begin(), cards.end(), 0);
  RandomUtils::GetRandomArray(std::span<int>(cards));
  for (int c : cards) out += std::to_string(c);
  return out;
}

TEST(RandomUtils, RepeatsWithTheSameSeed) {
  engine::Random::initState(42);
  std::string first = DrawAll();
  engine::Random::initState(42);
  EXPECT_EQ(DrawAll(), first);
  // Another seed must change the text, which rules out helpers that merely return constants.
  engine::Random::initState(43);
  EXPECT_NE(DrawAll(), first);
}

TEST(RandomUtils, DrawsStayInTheirRanges) {
  engine::Random::initState(7);
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is exclusive: (0, 1) can only give 0, and (3, 6) gives 3, 4 or 5.
    EXPECT_EQ(RandomUtils::GetRandomInt(0, 1), 0);
    int n = RandomUtils::GetRandomInt(3, 6);
    EXPECT_TRUE(n >= 3 && n < 6) << n;
    EXPECT_GE(RandomUtils::GetRandomInt(), 0);
    double r = RandomUtils::GetRandomDouble();
    EXPECT_TRUE(r >= 0.0 && r < 1.0) << r;
    double d = RandomUtils::GetRandomDouble(-2.0, 2.0);
    EXPECT_TRUE(d >= -2.0 && d < 2.0) << d;
  }
}

TEST(RandomUtils, TextCodes) {
  engine::Random::initState(11);
  // The last character of the alphabet is never drawn.
  std::string text = RandomUtils::GetRandomString(2000);
  EXPECT_EQ(text.size(), 2000u);
  EXPECT_EQ(text.find('Z'), std::string::npos);
  EXPECT_EQ(text.find_first_not_of(RandomUtils::RandomString), std::string::npos);

  std::string code = RandomUtils::GetRandomCode("x,y", 50);
  ASSERT_EQ(code.size(), 50u);
  // Neighbouring picks must differ, so with only x and y to choose from the code has to alternate
  // strictly.
  for (size_t i = 1; i < code.size(); ++i) EXPECT_NE(code[i], code[i - 1]) << i;
  EXPECT_EQ(RandomUtils::GetRandomCode("only", 1), "only");
  // A single item can be picked once, but a second pick would have to repeat it, so the request is
  // refused with an exception.
  EXPECT_THROW(RandomUtils::GetRandomCode("only", 2), std::invalid_argument);

  std::string digits = RandomUtils::GenerateCheckCodeNum(100);
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
  std::string check = RandomUtils::GetCheckCode(200);
  EXPECT_TRUE(
      std::all_of(check.begin(), check.end(), [](char c) { return std::isdigit(c) || std::isupper(c); }));
}

TEST(RandomUtils, ShuffleKeepsEveryElement) {
  engine::Random::initState(3);
  std::vector<int> cards(20);
  std::iota(cards.begin(), cards.end(), 0);
  RandomUtils::GetRandomArray(std::span<int>(cards));
  std::vector<int> sorted = cards;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(20);
  std::iota(expected.begin(), expected.end(), 0);
  // Equal contents after sorting prove that the shuffle only moved elements. The check below that
  // the order changed relies on the fixed seed, since a shuffle may by chance leave everything in
  // place.
  EXPECT_EQ(sorted, expected);
  EXPECT_NE(cards, expected);
  std::vector<int> none;
  RandomUtils::GetRandomArray(std::span<int>(none));  // no draw into an empty range
}

}  // namespace
