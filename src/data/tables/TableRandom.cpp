#include "data/tables/TableRandom.h"

#include <random>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Random.h"

namespace {

// Tools such as the data check run the tables without an engine, and so without its seeded stream.
int DefaultDraw(int min, int max) {
  if (max <= min) return min;
  if (engine::Engine::current()) return engine::Random::range(min, max);
  static std::mt19937 stream{std::random_device{}()};
  return std::uniform_int_distribution<int>(min, max - 1)(stream);
}

TableRandom::Draw& CurrentDraw() {
  static TableRandom::Draw draw = DefaultDraw;
  static const bool registered = (engine::StaticReset::add(&draw, [] { draw = DefaultDraw; }), true);
  (void)registered;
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
