/*
 * Checks where the tables' random numbers come from. While an engine runs, they are drawn from its
 * seeded stream; without one they come from elsewhere and leave that stream untouched. A test can
 * also fix the draw, and the engine's static reset removes that again, so the fixture runs the
 * reset before and after each test.
 */
#include "data/tables/TableRandom.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/StaticReset.h"
#include "engine/math/Random.h"
#include "engine/testing/EngineHarness.h"

namespace {

class TableRandomTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::StaticReset::runAll(); }
  void TearDown() override { engine::StaticReset::runAll(); }

  // Takes a plain function pointer, so it accepts TableRandom::Range as well as a lambda without
  // captures.
  static std::vector<int> Draws(int (*draw)(int, int)) {
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(draw(0, 1000));
    return values;
  }
};

TEST_F(TableRandomTest, InsideARunningEngineDrawsComeFromTheSeededStream) {
  engine::testing::EngineHarness harness;
  engine::Random::initState(42);
  const auto fromTables = Draws(&TableRandom::Range);
  engine::Random::initState(42);
  const auto fromEngine = Draws([](int lo, int hi) { return engine::Random::range(lo, hi); });
  EXPECT_EQ(fromTables, fromEngine);
}

TEST_F(TableRandomTest, WithoutAnEngineDrawsStayInRangeAndLeaveTheStreamAlone) {
  engine::Random::initState(42);
  for (int value : Draws(&TableRandom::Range)) {
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1000);
  }
  // Equal values after reseeding show that the eight draws in between took nothing from the
  // engine's stream.
  const uint32_t next = engine::Random::nextUInt();
  engine::Random::initState(42);
  EXPECT_EQ(engine::Random::nextUInt(), next);
  EXPECT_EQ(TableRandom::Range(5, 5), 5);
  // An empty or reversed range returns its lower argument.
  EXPECT_EQ(TableRandom::Range(5, 3), 5);
}

TEST_F(TableRandomTest, AFixedDrawIsUndoneByTheReset) {
  TableRandom::Set([](int, int) { return 7; });
  EXPECT_EQ(TableRandom::Range(0, 1000), 7);
  engine::StaticReset::runAll();
  engine::testing::EngineHarness harness;
  engine::Random::initState(42);
  const int first = TableRandom::Range(0, 1000);
  engine::Random::initState(42);
  EXPECT_EQ(first, engine::Random::range(0, 1000));
}

}  // namespace
