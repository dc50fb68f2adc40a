#pragma once
// The uniform integer draw that table lookups use, [min, max). Inside a running engine it draws from the
// game's one random stream (engine::Random); without one, from a private stream. Tests fix the draws with
// Set.
#include <functional>

class TableRandom {
 public:
  using Draw = std::function<int(int min, int max)>;
  static int Range(int min, int max);
  static void Set(Draw draw);
  static void ResetToDefault();
};
