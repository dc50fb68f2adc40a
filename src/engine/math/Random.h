#pragma once
// The one random stream of the game (PCG32). The engine itself never draws.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Pcg32 {
 public:
  explicit Pcg32(uint64_t seed = 0) { seedWith(seed); }
  void seedWith(uint64_t seed);
  uint32_t next();

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

class Random {
 public:
  static void initState(uint64_t seed);
  static uint32_t nextUInt();
  // [lo, hi), unbiased; hi <= lo gives lo.
  static int range(int lo, int hi);
  // lo + (hi - lo) * value(): both ends can come out.
  static float range(float lo, float hi);
  // In [0, 1], both ends included.
  static float value();
  // Per-axis range(-1, 1) draws, rejected until they fall inside.
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
};

}  // namespace engine
