#pragma once
// The uniform integer draw that table lookups use, [min, max). Settable so that tests fix the draws and
// the engine's random source can take over.
#include <functional>

class TableRandom {
 public:
  using Draw = std::function<int(int min, int max)>;
  static int Range(int min, int max);
  static void Set(Draw draw);
  static void ResetToDefault();
};
