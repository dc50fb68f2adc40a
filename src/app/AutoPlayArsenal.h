#pragma once
// The self-playing run's use of the bomb launcher, the satellites and the props: it taps near the target
// at seeded moments through the input queue, as a finger would, and starts each prop type in turn as the
// main page does, ending it after its duration on the network clock. It counts what each level saw:
//   bombs_aimed=2 bombs_unaimed=9 satellites=1 satellite_shots=8 props=1 prop_coins=15
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/Long2.h"
#include "data/tables/GameEnums.h"
#include "engine/math/Vector2.h"
#include "engine/time/Clock.h"

class AutoPlayArsenal {
 public:
  struct Counts {
    int bombsAimed = 0;
    int bombsUnaimed = 0;
    int satellites = 0;
    int satelliteShots = 0;
    int props = 0;
    Foundation::Long2 propCoins;  // the income prop's share of the level's money

    std::string Fields() const;
  };

  explicit AutoPlayArsenal(uint64_t seed);

  void LevelStarted();
  // One frame while the level is fought: a tap when one is due (held back while the finger is busy on a
  // button), the prop's start or end.
  void EachFrame(bool fingerFree = true);
  // Its finger is on the map (down, not yet lifted).
  bool FingerDown() const { return _tapDown; }
  // What the level saw since it started; income is the level's whole money gain.
  Counts LevelCounts() const;

 private:
  void Tap();
  void StartNextProp();
  void EndProp();

  std::mt19937_64 _random;
  int _framesToTap = 0;
  bool _tapDown = false;
  engine::Vector2 _tapPoint;
  int _nextProp = 0;
  std::optional<PropType> _running;
  engine::UtcTime _propEnds;
  Foundation::Long2 _moneyBeforeFrame;
  Counts _start;
  Counts _level;
};
