// The nesting limit of the JSON readers: counted as the parser counts, brackets in strings aside.
#include "engine/text/JsonNesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/Template.h"

namespace {

// Arrays(3) is "[[[]]]": balanced and valid JSON, so depth alone can get it refused.
std::string Arrays(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonNesting, CountsOpeningsOutsideStrings) {
  struct Case {
    const char* name;
    std::string text;
    int limit;
    bool exceeds;
  };
  // The limit itself is still allowed. The mixed case opens four brackets against a limit of 3,
  // while the siblings never get past depth 2. After the escaped backslash the string has ended,
  // so the two inner arrays count and reach depth 3 against 2.
  const std::vector<Case> cases = {
      {"at the limit", Arrays(3), 3, false},
      {"one past", Arrays(4), 3, true},
      {"objects and arrays alike", R"({"a":[{"b":[1]}]})", 3, true},
      {"siblings do not add up", "[[1],[2],[3],[4]]", 2, false},
      {"brackets inside a string", R"(["[[[[{{{{"])", 1, false},
      {"an escaped quote keeps the string open", R"(["\"[[[["])", 1, false},
      {"an escaped backslash closes it", R"(["\\",[[]]])", 2, true},
      {"unbalanced closings never go below zero", "]]]][[[", 3, false},
      {"a scalar", "42", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::jsonNestingExceeds(c.text, c.limit), c.exceeds) << c.name;
}

TEST(JsonNesting, ReadersRefuseDeepTextWithTheirUsualError) {
  const std::string deep = Arrays(70000);
  EXPECT_TRUE(engine::parseJsonOrDiscarded<nlohmann::json>(deep).is_discarded());
  EXPECT_FALSE(engine::parseJsonOrDiscarded<nlohmann::json>(Arrays(engine::kMaxJsonNesting)).is_discarded());
  std::string error;
  // A refused template gives null and leaves the reason in error. The expected message spells out
  // the limit as a number, so it has to follow any change of the limit.
  EXPECT_EQ(engine::Template::parse(R"({"root":)" + deep + "}", "deep", error), nullptr);
  EXPECT_EQ(error, "not valid JSON: nested deeper than 256 levels");
}

}  // namespace
