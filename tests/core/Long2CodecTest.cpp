// Amounts in JSON: {"x": mantissa, "y": exponent}, read into normal form; anything else is refused whole.
#include "core/Long2Codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::JsonFault;
using engine::JsonProblems;
using engine::OrderedJson;
using Foundation::Long2;

TEST(Long2Codec, ReadsTheTwoPartsIntoNormalForm) {
  struct Case {
    const char* json;
    std::optional<Long2> taken;  // none: refused, the amount untouched
    std::optional<JsonFault> fault;
  };
  const std::vector<Case> cases = {
      {R"({"x": 3500000.0, "y": 34})", Long2::FromParts(3500000.f, 34), {}},
      {R"({"x": 3.5, "y": 40})", Long2::FromParts(3500000.f, 34), {}},
      {R"({"x": 0, "y": 0})", Long2(), {}},
      {R"({"x": 0, "y": 12})", Long2(), {}},  // not (0, 5): a zero reads the same every time
      {R"("5,3")", {}, JsonFault::WrongType},
      {R"({"x": 1})", {}, JsonFault::WrongType},
      {R"({"x": "a", "y": 0})", {}, JsonFault::WrongType},
      {R"({"x": 1, "y": 0.5})", {}, JsonFault::WrongType},
      {R"({"x": 1e39, "y": 0})", {}, JsonFault::OutOfRange},
      {R"({"x": 1, "y": -401})", {}, JsonFault::OutOfRange},
      {R"({"x": 1, "y": 9007199254740993})", {}, JsonFault::OutOfRange},
  };
  const Long2 before = Long2::FromParts(7000000.f, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    JsonProblems problems;
    Long2 value = before;
    const bool taken = engine::readJson(OrderedJson::parse(c.json), value, problems);
    EXPECT_EQ(taken, c.taken.has_value());
    const Long2 want = c.taken.value_or(before);
    EXPECT_EQ(value.x, want.x);
    EXPECT_EQ(value.y, want.y);
    ASSERT_EQ(problems.size(), c.fault ? 1u : 0u);
    if (c.fault) {
      EXPECT_EQ(problems.list()[0].fault, *c.fault);
    }
  }
}

// A save is read, written and read again on every load and save: each read must give what the last
// wrote, amounts whose normalising is not settled at once included.
TEST(Long2Codec, ReadingWhatWasWrittenGivesTheSameAmount) {
  for (const char* json :
       {R"({"x": 0, "y": 12})", R"({"x": 2.52435502e-32, "y": 3})", R"({"x": -2.52435502e-32, "y": 3})",
        R"({"x": 3.5, "y": 40})", R"({"x": 99999995.0, "y": 2})"}) {
    SCOPED_TRACE(json);
    JsonProblems problems;
    Long2 once, twice;
    ASSERT_TRUE(engine::readJson(OrderedJson::parse(json), once, problems));
    const OrderedJson written = engine::writeJson<OrderedJson>(once, engine::JsonFormat{});
    ASSERT_TRUE(engine::readJson(written, twice, problems));
    EXPECT_EQ(engine::writeJson<OrderedJson>(twice, engine::JsonFormat{}), written);
  }
}

TEST(Long2Codec, WritesThePartsAsTheSaveHoldsThem) {
  const auto j = engine::writeJson<OrderedJson>(Long2::FromParts(3500000.f, 34), engine::JsonFormat{});
  EXPECT_EQ(j.dump(), R"({"x":3500000.0,"y":34})");
}

}  // namespace
