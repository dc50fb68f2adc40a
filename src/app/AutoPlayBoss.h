#pragma once
// The autoplay's counts of what a level's boss skills did, appended to a boss level's line:
//   skills=3 absorbed=41 slowed=0 shotdown=7 stones=0 bombs=4 blockerases=6 recovered=0
// Counted from the boss skills' notices, from the building of a map's skills to Take().
#include <optional>
#include <string>
#include <vector>

#include "core/BaseEventArgs.h"
#include "core/Listener.h"

struct BossLevelCounts {
  int skills = 0;       // skills built with their behaviour
  int absorbed = 0;     // asks of a shot or skill that a part swallowed
  int slowed = 0;       // asks that a slow zone answered with its factor (one per sub-step inside)
  int shotDown = 0;     // live shots a turret's beam sent back
  int stones = 0;       // stones broken
  int bombs = 0;        // bombs exploded (each bomb once, its repeats in a chain aside)
  int blockErases = 0;  // erases of open defence blocks
  int recovered = 0;    // erased patches put back

  std::string Fields() const;
};

class BossLevelCounter {
 public:
  // Watches the boss skills' notices and each ask of the parts; made before the first map so that it
  // hears an ask before any part answers it.
  BossLevelCounter();
  ~BossLevelCounter();
  BossLevelCounter(const BossLevelCounter&) = delete;
  BossLevelCounter& operator=(const BossLevelCounter&) = delete;

  // The counts since the current map's skills were built; nothing more is counted until the next map.
  BossLevelCounts Take();

 private:
  void OnAsk(BaseEventArgs& args);
  void OnAnswer(bool slow);

  BossLevelCounts _counts;
  std::vector<const void*> _bombsGoneOff;  // a bomb's repeats in its chain are no new explosions
  bool _counting = true;      // a level already under way when the counter is made counts from then on
  bool _askAnswered = false;  // overlapping parts answer one ask once
  std::optional<Listener> _ask;
};
