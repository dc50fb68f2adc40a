/*
 * Converts enum values to text and back, once for an enum that has a name table and once for one
 * that has none. A value without a name is written as its number, and a number parses even when no
 * member carries it.
 */
#include <gtest/gtest.h>

#include "engine/core/EnumNames.h"

namespace {
// The gap at 1 makes the number of rank, 2, differ from its index in the table, 1, so a lookup
// that mixed up the two would fail.
enum class Mode : int { ladder = 0, rank = 2 };
enum class Plain : int { a = 0 };
}  // namespace

template <>
struct engine::EnumNames<Mode> {
  static constexpr std::pair<Mode, std::string_view> entries[] = {{Mode::ladder, "ladder"},
                                                                  {Mode::rank, "rank"}};
};

namespace {

TEST(EnumNames, NamesNumbersAndParsing) {
  EXPECT_EQ(engine::enumToString(Mode::rank), "rank");
  EXPECT_EQ(engine::enumToString(static_cast<Mode>(-3)), "-3");
  EXPECT_EQ(engine::enumToString(Plain::a), "0");
  EXPECT_EQ(engine::enumParse<Mode>("ladder"), Mode::ladder);
  EXPECT_EQ(engine::enumParse<Mode>("2"), Mode::rank);
  EXPECT_EQ(engine::enumParse<Mode>("9"), static_cast<Mode>(9));
  EXPECT_EQ(engine::enumParse<Mode>("Rank"), std::nullopt);  // ordinal
  EXPECT_EQ(engine::enumParse<Mode>(""), std::nullopt);
  EXPECT_EQ(engine::enumParse<Mode>("2x"), std::nullopt);
}

}  // namespace
