#pragma once
// The self-playing run's use of the bomb launcher and the satellites: it taps near the target at seeded
// moments through the input queue, as a finger would. It counts what each level saw; the props' two fields
// come from AutoPlayProps:
//   bombs_aimed=2 bombs_unaimed=9 satellites=1 satellite_shots=8 props=1 prop_coins=15
#include <cstdint>
#include <random>
#include <string>

#include "core/Long2.h"
#include "engine/math/Vector2.h"

class AutoPlayArsenal {
 public:
  struct Counts {
    int bombsAimed = 0;
    int bombsUnaimed = 0;
    int satellites = 0;
    int satelliteShots = 0;
    int props = 0;                // the props the game started
    Foundation::Long2 propCoins;  // the income prop's share of the level's money

    std::string Fields() const;
  };

  explicit AutoPlayArsenal(uint64_t seed);

  void LevelStarted();
  // One frame while the level is fought: a tap when one is due (held back while the finger is busy on a
  // button).
  void EachFrame(bool fingerFree = true);
  // Its finger is on the map (down, not yet lifted).
  bool FingerDown() const { return _tapDown; }
  // What the level saw since it started, the props' fields left empty.
  Counts LevelCounts() const;

 private:
  void Tap();

  std::mt19937_64 _random;
  int _framesToTap = 0;
  bool _tapDown = false;
  engine::Vector2 _tapPoint;
  Counts _start;
};
