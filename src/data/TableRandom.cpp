/*
 * Serves draws through one replaceable function that callers share for the life of the process.
 */
#include "data/TableRandom.h"

#include <random>
#include <utility>

namespace {

int DefaultDraw(int min, int max) {
  if (max <= min) return min;
  static std::mt19937 engine{std::random_device{}()};
  // The distribution includes both ends, hence max - 1: (0, 3) draws 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

TableRandom::Draw& CurrentDraw() {
  static TableRandom::Draw draw = DefaultDraw;
  return draw;
}

}  // namespace

int TableRandom::Range(int min, int max) {
  return CurrentDraw()(min, max);
}
void TableRandom::Set(Draw draw) {
  CurrentDraw() = std::move(draw);
}
void TableRandom::ResetToDefault() {
  CurrentDraw() = DefaultDraw;
}
