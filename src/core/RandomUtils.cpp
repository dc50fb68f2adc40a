/*
 * Turns draws from the engine's random stream into ranged numbers, fractions and short codes. The
 * text builders draw through the integer helpers, whose upper bound is exclusive, and the
 * fractions share one unit draw. Since everything uses the same stream, adding or reordering draws
 * changes what later callers get from the same seed.
 */
#include "core/RandomUtils.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/math/Random.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int32_t>::max();

double UnitDouble() {
  // The divisor is 2 to the power 32, so even the largest 32-bit draw stays below 1.
  return static_cast<double>(engine::Random::nextUInt()) / 4294967296.0;
}

// Empty items are kept: "a,b," gives "a", "b" and "", and an empty text gives one empty item. The
// views point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitItems(std::string_view text) {
  std::vector<std::string_view> items;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
    items.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  items.push_back(text.substr(start));
  return items;
}

}  // namespace

int RandomUtils::GetRandom(int minimum, int maximal) {
  return engine::Random::range(minimum, maximal);
}
int RandomUtils::GetRandomInt(int minNum, int maxNum) {
  return engine::Random::range(minNum, maxNum);
}
int RandomUtils::GetRandomInt() {
  return engine::Random::range(0, kIntMax);
}
int RandomUtils::GetRandomInt(int maxNum) {
  return engine::Random::range(0, maxNum);
}

double RandomUtils::GetRandomDouble() {
  return UnitDouble();
}
double RandomUtils::GetRandomDouble(double maxNum) {
  return UnitDouble() * maxNum;
}
double RandomUtils::GetRandomDouble(double minNum, double maxNum) {
  return (maxNum - minNum) * UnitDouble() + minNum;
}

std::string RandomUtils::GetRandomString(int count) {
  std::string text;
  const int last = static_cast<int>(RandomString.size()) - 1;
  for (int i = 0; i < count; ++i) text += RandomString[static_cast<size_t>(GetRandomInt(0, last))];
  return text;
}

std::string RandomUtils::GetRandomCode(std::string_view allChar, int CodeCount) {
  std::vector<std::string_view> items = SplitItems(allChar);
  const int size = static_cast<int>(items.size());
  // With a single item the redraw below would never end, so this case is refused before any draw.
  if (size < 2 && CodeCount > 1)
    throw std::invalid_argument("GetRandomCode: one item cannot be drawn twice without a repeat");
  std::string code;
  int previous = -1;
  for (int i = 0; i < CodeCount; ++i) {
    // Repeats are judged by position, so equal items at different places in the list may still
    // follow each other. Starting from -1 leaves the first draw free.
    int index = GetRandomInt(0, size);
    while (index == previous) index = GetRandomInt(0, size);
    previous = index;
    code += items[static_cast<size_t>(index)];
  }
  return code;
}

std::string RandomUtils::GenerateCheckCodeNum(int codeCount) {
  ++rep;
  std::string code;
  for (int i = 0; i < codeCount; ++i) code += static_cast<char>('0' + GetRandomInt() % 10);
  return code;
}

std::string RandomUtils::GetCheckCode(int codeCount) {
  ++rep;
  std::string code;
  for (int i = 0; i < codeCount; ++i) {
    int n = GetRandomInt();
    // The draw is never negative, so both remainders are valid offsets: 27 gives 'B' and 28 gives
    // '8'.
    code += n % 2 == 1 ? static_cast<char>('A' + n % 26) : static_cast<char>('0' + n % 10);
  }
  return code;
}
