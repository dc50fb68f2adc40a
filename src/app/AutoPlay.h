#pragma once
// The game playing itself as a player from the first start: it follows the guide's finger (AutoPlayGuide),
// which gives it its first cannon, shops on the main page's rows (AutoPlaySpending) and answers each
// window by the button a player presses (AutoPlayWindows), all by taps through the device input
// (AutoPlayTaps), while the cannons erase the targets level after level and the level-end road runs as in
// the game. One line per level, printed when the next level has started (so its coins include the road's
// rewards):
//   level=3 frames=2140 seconds=35.67 shots=31 erases=29 coins=58 result=win casts=split:1:6:30 ...
// The player also casts each owned skill when the skill bar would (AutoPlaySkills), taps near the target
// (AutoPlayArsenal), taps the prop buttons and the props tab's rows (AutoPlayProps), and every few levels
// claims its tasks and takes the shop's free goods (AutoPlayVisits). A boss level's line goes on with what
// its boss skills did (AutoPlayBoss.h). A run that meets a window it cannot get past ends with result
// "stuck" and the window's name last: "result=stuck ... upgrades=0 tasks=0 shop=0 stuck=UISomeWindow".
// Fields are "key=value" separated by single spaces; later fields are appended, never reordered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayArsenal.h"
#include "app/AutoPlayBoss.h"
#include "app/AutoPlayGuide.h"
#include "app/AutoPlayProps.h"
#include "app/AutoPlaySkills.h"
#include "app/AutoPlaySpending.h"
#include "app/AutoPlayTaps.h"
#include "app/AutoPlayVisits.h"
#include "app/AutoPlayWindows.h"
#include "core/BaseEventArgs.h"
#include "core/Listener.h"
#include "core/Long2.h"
#include "engine/core/ScopedHook.h"

namespace engine {
class Engine;
}

class AutoPlay {
 public:
  // A level that runs this long without being won (or without the next one starting) ends the run with
  // result "unfinished". Three hours of game time: a new player's lone cannon needs about 80 minutes for
  // the shipped levels 7 to 12.
  static constexpr int kMaxLevelFrames = 3 * 60 * 60 * 60;

  struct Level {
    int level = 0;
    int frames = 0;
    float seconds = 0.f;
    int shots = 0;
    int erases = 0;
    Foundation::Long2 coins;
    std::string result;
    AutoPlaySkills::Level casts;
    std::optional<BossLevelCounts> boss;  // boss levels only
    AutoPlayArsenal::Counts arsenal;
    int upgrades = 0;   // the rows' upgrades and unlocks the autoplay bought during the level
    int tasks = 0;      // task rewards claimed
    int shop = 0;       // openings of the shop
    std::string stuck;  // the window the run could not get past, if any

    std::string Line() const;
  };

  // Plays `levels` levels, saying each line; quits the engine after the last one.
  AutoPlay(engine::Engine& engine, int levels, std::function<void(const std::string&)> say);
  ~AutoPlay();
  AutoPlay(const AutoPlay&) = delete;
  AutoPlay& operator=(const AutoPlay&) = delete;

  const std::vector<Level>& Levels() const { return _done; }
  bool Finished() const { return _finished; }
  // Why the run ended early: a level that cannot start ("level 3 cannot start: ...") or a window with no
  // button the autoplay knows ("stuck on UISomeWindow: ..."); empty otherwise.
  const std::string& Error() const { return _error; }
  // The level being played (the one its line will name); 0 before the first has started.
  int CurrentLevel() const { return _playing ? _current.level : 0; }

 private:
  void OnLevelStart(BaseEventArgs& args);
  void OnLevelWon(BaseEventArgs& args);
  void OnErase(BaseEventArgs& args);
  void EachFrame();
  bool StopOnLevelError();
  void Finish(Level level);
  void TakeBossCounts();
  void TakeLevelCounts();
  bool StopWhenStuck();

  int _levels;
  std::function<void(const std::string&)> _say;
  std::vector<Level> _done;
  Level _current;
  bool _playing = false;  // a level has started and its line is not out yet
  bool _won = false;
  bool _finished = false;
  std::string _error;
  int _startFrame = 0;
  int _startShots = 0;
  int _erases = 0;
  float _lastGameTime = 0.f;
  Foundation::Long2 _startMoney;
  std::optional<Listener> _start;
  std::optional<Listener> _next;
  std::optional<Listener> _erase;
  AutoPlaySkills _skills;
  BossLevelCounter _bossCounter;
  engine::ScopedHook _frameHook;
  AutoPlayArsenal _arsenal;
  AutoPlayTaps _taps;
  AutoPlayGuide _guide;
  AutoPlaySpending _spending;
  AutoPlayProps _props;
  AutoPlayVisits _visits;
  AutoPlayWindowWatch _windows;
};
