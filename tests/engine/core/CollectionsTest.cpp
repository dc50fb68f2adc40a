/*
 * Checks the iteration order, lookups and failure results of the engine's dictionary and hash set.
 * Both iterate by slot: a removed entry frees its slot, and a later insertion fills it before the
 * end grows. Order is therefore insertion order only until something has been removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Collections.h"

namespace {

template <class Dict>
std::vector<std::string> keysOf(const Dict& d) {
  std::vector<std::string> out;
  for (const auto& [k, v] : d) out.push_back(k);
  return out;
}

using Keys = std::vector<std::string>;

TEST(Dictionary, RemovedSlotsAreReusedMostRecentFirst) {
  engine::Dictionary<std::string, int> d;
  // Removing "b" frees the middle slot, so "d" comes out between "a" and "c" and not at the end.
  for (const char* k : {"a", "b", "c"}) d.add(k, 0);
  d.remove("b");
  d.add("d", 0);
  EXPECT_EQ(keysOf(d), (Keys{"a", "d", "c"}));

  d.remove("a");
  d.remove("c");
  d.add("x", 0);  // takes c's slot, the last freed
  d.add("y", 0);  // then a's
  d.add("z", 0);  // then the end
  EXPECT_EQ(keysOf(d), (Keys{"y", "d", "x", "z"}));

  // Filling starts again at the first slot after a clear, so "q" and "r" come out in the order
  // they were added.
  d.clear();
  d.add("q", 0);
  d.add("r", 0);
  EXPECT_EQ(keysOf(d), (Keys{"q", "r"}));
}

TEST(Dictionary, LookupsAndWrites) {
  engine::Dictionary<std::string, int> d{{"one", 1}, {"two", 2}};
  EXPECT_EQ(d.at("two"), 2);
  EXPECT_THROW(d.at("three"), std::out_of_range);
  EXPECT_THROW(d.add("one", 9), std::invalid_argument);
  EXPECT_FALSE(d.tryAdd("one", 9));
  ASSERT_NE(d.tryGet("one"), nullptr);
  EXPECT_EQ(*d.tryGet("one"), 1);
  EXPECT_EQ(d.tryGet("none"), nullptr);
  int out = -1;
  // A failed lookup leaves the caller's variable as it was, here -1.
  EXPECT_FALSE(d.tryGet("none", out));
  EXPECT_EQ(out, -1);

  d.set("one", 11);  // overwrite keeps the position
  d.set("three", 3);
  EXPECT_EQ(keysOf(d), (Keys{"one", "two", "three"}));
  EXPECT_EQ(d.values(), (std::vector<int>{11, 2, 3}));
  EXPECT_TRUE(d.containsKey("three"));
  EXPECT_FALSE(d.remove("none"));
  EXPECT_TRUE(d.remove("one"));
  EXPECT_FALSE(d.containsKey("one"));
  EXPECT_EQ(d.count(), 2u);
  // The loop binds to the stored values themselves, so 2 becomes 20 inside the dictionary.
  for (auto& [k, v] : d) v *= 10;
  EXPECT_EQ(d.at("two"), 20);
}

TEST(HashSet, SameOrderRuleAsDictionary) {
  engine::HashSet<int> s{1, 2, 3};
  EXPECT_FALSE(s.add(2));
  EXPECT_TRUE(s.remove(1));
  EXPECT_FALSE(s.remove(1));
  EXPECT_TRUE(s.add(9));
  // 9 takes the slot that 1 left at the front.
  EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{9, 2, 3}));
  EXPECT_TRUE(s.contains(9));
  s.clear();
  EXPECT_TRUE(s.empty());
  s.add(4);
  EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{4}));
}

}  // namespace
